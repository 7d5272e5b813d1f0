#pragma once
// The network of a launch that talks to real servers: libcurl, or the score
// server bundled with the game when the settings name none.
#include <atomic>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "core/settings.hpp"
#include "engine/platform.hpp"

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
// verifier thread beside it that plays the replays it is sent.
class BundledServer {
public:
    // When the settings name no server (and the game is not offline), starts
    // the bundled one on a loopback port the system picks, its scores in
    // `data_dir`, and points the settings at it; it shows the banner of the
    // assets (banner/) when they hold one. A server that cannot start
    // leaves the settings alone and says so on `err`: the requests then fail.
    BundledServer(Settings& settings, const std::filesystem::path& data_dir, const std::filesystem::path& asset_dir,
                  std::ostream& err);
    ~BundledServer();
    BundledServer(const BundledServer&) = delete;
    BundledServer& operator=(const BundledServer&) = delete;
    bool running() const { return server_ != nullptr; }

private:
    std::unique_ptr<server::ScoreServer> server_;
    std::unique_ptr<ReplayPlayer> player_;
    std::unique_ptr<server::ReplayStore> queue_;
    std::atomic<bool> stopping_{false};
    std::thread verifier_;
};

}  // namespace qv
