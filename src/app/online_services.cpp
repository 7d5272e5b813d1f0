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
                             const std::filesystem::path& asset_dir, std::ostream& err) {
    if (settings.offline || !settings.server.empty()) return;
    server::Settings s;
    s.listen_address = "127.0.0.1";
    s.port = 0;
    s.database = (data_dir / bundled_database).string();
    s.access_code = settings.access_code;
    s.threads = bundled_threads;
    s.rate_limit = 0;  // the only client is this game
    s.access_log = false;
    if (std::error_code e; std::filesystem::exists(asset_dir / "banner" / "ads1.png", e))
        s.banner_dir = (asset_dir / "banner").string();
    try {
        if (!create_private_directories(data_dir)) throw std::runtime_error("cannot make " + data_dir.string());
        auto started = std::make_unique<server::ScoreServer>(s, std::make_unique<server::SqliteStore>(s.database),
                                                             std::make_unique<server::SqliteReplays>(s.database));
        player_ = std::make_unique<ReplayPlayer>(asset_dir.string());
        queue_ = std::make_unique<server::SqliteReplays>(s.database);
        int port = started->start();
        settings.server = "http://127.0.0.1:" + std::to_string(port);
        server_ = std::move(started);
        // Only this game's own runs reach it, so it plays them in this process
        // under the frame cap alone; the caps of a process are the program's.
        server::VerifierOptions options;
        options.caps.reset();
        verifier_ = std::thread([this, options] { server::Verifier(*queue_, *player_, options).run(stopping_); });
    } catch (const std::exception& e) {
        err << "quorvex: the bundled score server did not start: " << e.what() << '\n';
    }
}

BundledServer::~BundledServer() {
    stopping_ = true;
    if (verifier_.joinable()) verifier_.join();
    if (server_) server_->stop();
}

}  // namespace qv
