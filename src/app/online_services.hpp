#pragma once
// The network of a launch that talks to real servers: libcurl, or the score
// server bundled with the game when the settings name none.
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "core/settings.hpp"
#include "engine/platform.hpp"
#include "server/http/listening_socket.hpp"
#include "server/http/server_settings.hpp"

namespace qv {

class ReplayPlayer;
namespace server {
class ScoreServer;
class ReplayStore;
}  // namespace server

// --offline: nothing leaves the game. With the bundled server running
// (`bundled`), plain requests to it on the loopback address, with no network
// library; otherwise libcurl, loaded then. If neither can start, the game
// plays offline and says so on `err`.
std::unique_ptr<Http> make_http(const Settings& settings, bool bundled, std::ostream& err);

// The bundled score server, running on a thread of the game, with one
// verifier thread beside it that plays the replays it is sent. It takes its
// port at once, so the game knows where it is, and opens its database and
// serves when start() says: requests sent to it before then wait in the
// system's queue and are answered once it serves.
class BundledServer {
public:
    // When the settings name no server (and the game is not offline), takes
    // a loopback port the system picks and points the settings at it; its
    // scores will be in `data_dir`, and it shows the banner of the assets
    // (banner/) when they hold one. A port it cannot take leaves the settings
    // alone and says so on `err`: the requests then fail.
    BundledServer(Settings& settings, const std::filesystem::path& data_dir, const std::filesystem::path& asset_dir,
                  std::ostream& err);
    ~BundledServer();
    BundledServer(const BundledServer&) = delete;
    BundledServer& operator=(const BundledServer&) = delete;
    // Whether it has its port: the game's requests go to it.
    bool listening() const { return port_ != 0; }
    // Opens the database and serves, here or on a thread of its own; once
    // only. A server that cannot open says so on `err` and lets its port go:
    // the requests waiting on it, and any later ones, then fail.
    void start();
    void start_in_background();

private:
    server::Settings settings_;
    std::filesystem::path data_dir_, asset_dir_;
    std::ostream& err_;
    std::optional<server::ListeningSocket> socket_;  // until it serves
    int port_ = 0;
    std::thread starting_;
    std::unique_ptr<server::ScoreServer> server_;
    std::unique_ptr<ReplayPlayer> player_;
    std::unique_ptr<server::ReplayStore> queue_;
    std::atomic<bool> stopping_{false};
    std::thread verifier_;
};

}  // namespace qv
