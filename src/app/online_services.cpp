/*
 * Chooses the game's network client and runs a score server with its own verifier inside the
 * game's process. The server comes up in two steps: the constructor binds a socket and puts its
 * address in the settings, and start, directly or on a background thread, opens the database and
 * puts server and verifier to work on it. A failure in either step is reported as a line of text,
 * not thrown. The destructor waits for the start-up before it stops anything.
 */
#include "app/online_services.hpp"

#include <stdexcept>

#include "platform/common/loopback_http.hpp"
#include "platform/common/offline_http.hpp"
#include "platform/curl/curl_http.hpp"
#include "platform/storage/durable_file.hpp"
#include "quorvex_version.hpp"
#include "replay/replay_player.hpp"
#include "server/http/score_server.hpp"
#include "server/store/sqlite/sqlite_replays.hpp"
#include "server/store/sqlite/sqlite_store.hpp"
#include "server/verify/verifier.hpp"

namespace qv {

namespace {
constexpr const char* bundled_database = "scores.sqlite";
// One loop thread serves the one player; the database's work has the pool.
constexpr int bundled_threads = 1;
}  // namespace

// A client that cannot be made does not stop the game: the reason is printed and the offline
// client takes its place.
std::unique_ptr<Http> make_http(const Settings& settings, bool bundled, std::ostream& err) {
    if (settings.offline) return std::make_unique<OfflineHttp>();
    try {
        if (bundled) return std::make_unique<LoopbackHttp>(quorvex_version);
        return std::make_unique<CurlHttp>(quorvex_version);
    } catch (const std::exception& e) {
        err << "quorvex: playing offline: " << e.what() << '\n';
        return std::make_unique<OfflineHttp>();
    }
}

BundledServer::BundledServer(Settings& settings, const std::filesystem::path& data_dir,
                             const std::filesystem::path& asset_dir, std::ostream& err)
    : data_dir_(data_dir), asset_dir_(asset_dir), err_(err) {
    // When the player is offline or a server is already named, socket_ stays empty, and that makes
    // both start functions do nothing.
    if (settings.offline || !settings.server.empty()) return;
    settings_.listen_address = "127.0.0.1";
    // Port 0 lets the system pick a free port, which is read back from the bound socket.
    settings_.port = 0;
    settings_.database = (data_dir / bundled_database).string();
    settings_.access_code = settings.access_code;
    settings_.threads = bundled_threads;
    settings_.rate_limit = 0;  // the only client is this game
    settings_.access_log = false;
    try {
        socket_.emplace(settings_.listen_address, settings_.port);
    } catch (const std::exception& e) {
        err << "quorvex: the bundled score server did not start: " << e.what() << '\n';
        return;
    }
    port_ = socket_->port();
    settings.server = "http://127.0.0.1:" + std::to_string(port_);
}

void BundledServer::start() {
    if (!socket_) return;
    try {
        // With an error code, a failed look at the file counts as no banner and does not throw.
        if (std::error_code e; std::filesystem::exists(asset_dir_ / "banner" / "ads1.png", e))
            settings_.banner_dir = (asset_dir_ / "banner").string();
        // The directory has to exist before the stores open their database in it.
        if (!create_private_directories(data_dir_)) throw std::runtime_error("cannot make " + data_dir_.string());
        auto started =
            std::make_unique<server::ScoreServer>(settings_, std::make_unique<server::SqliteStore>(settings_.database),
                                                  std::make_unique<server::SqliteReplays>(settings_.database));
        player_ = std::make_unique<ReplayPlayer>(asset_dir_.string());
        // The verifier gets a store object of its own on the same database file, apart from the
        // one the server owns.
        queue_ = std::make_unique<server::SqliteReplays>(settings_.database);
        started->start(std::move(*socket_));
        // Kept only once it has started, so after a failure server_ is empty and the destructor
        // has nothing to stop.
        server_ = std::move(started);
        // Only this game's own runs reach it, so it plays them in this process
        // under the frame cap alone; the caps of a process are the program's.
        server::VerifierOptions options;
        options.caps.reset();
        // The thread works through queue_ and player_ by reference, so it must be joined before
        // either is destroyed.
        verifier_ = std::thread([this, options] { server::Verifier(*queue_, *player_, options).run(stopping_); });
    } catch (const std::exception& e) {
        err_ << "quorvex: the bundled score server did not start: " << e.what() << '\n';
    }
    // On failure this gives the port back; in both cases a later start finds no socket and
    // returns.
    socket_.reset();
}

void BundledServer::start_in_background() {
    // Assigning to a thread that is still joinable ends the program, so a second call must not get
    // that far.
    if (socket_ && !starting_.joinable()) starting_ = std::thread([this] { start(); });
}

BundledServer::~BundledServer() {
    // The start-up thread may still be setting verifier_ and server_, so it is joined before they
    // are looked at. The verifier then ends after the job in hand or its idle wait, and the server
    // stops last.
    if (starting_.joinable()) starting_.join();
    stopping_ = true;
    if (verifier_.joinable()) verifier_.join();
    if (server_) server_->stop();
}

}  // namespace qv
