#pragma once
// The score server: the game's submission and its three leaderboard columns,
// the top-100 page and a health check, over one database, and optionally the
// browser build's files. It keeps nothing of
// its own but caches, so several processes can share one PostgreSQL.
//
// It runs as its own program (main.cpp) or inside another one on threads of its own:
//   ScoreServer s(settings, open_store(settings.database));  // StoreError if it cannot open
//   int port = s.start();        // listens; a port of 0 lets the system pick
//   ...
//   s.stop();                    // also done by the destructor
#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "../format/score_paths.hpp"
#include "../store/score_store.hpp"
#include "../store/submission_writer.hpp"
#include "banner_files.hpp"
#include "http_listener.hpp"
#include "leaderboard_cache.hpp"
#include "rate_limiter.hpp"
#include "replay_routes.hpp"
#include "server_settings.hpp"
#include "static_site.hpp"

namespace qv::server {

// The game's paths are in format/score_paths.hpp; the leaderboard's are also
// answered with one slash, as a proxy that merges slashes passes them on.
// Where the top-100 page is when the browser build's page has "/".
inline constexpr const char* top_page_path = "/top";

// Caps on what a request may send.
inline constexpr size_t max_target_length = 512;
inline constexpr size_t max_header_count = 40;
inline constexpr size_t max_header_bytes = 8 * 1024;

struct ServerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScoreServer : private HttpRoutes {
public:
    // With a replay store the server also takes replays and lists runs (and
    // can show the verified board).
    ScoreServer(Settings settings, std::unique_ptr<ScoreStore> store, std::unique_ptr<ReplayStore> replays = nullptr);
    ~ScoreServer() override;
    ScoreServer(const ScoreServer&) = delete;
    ScoreServer& operator=(const ScoreServer&) = delete;

    // Binds the address and serves on threads of its own; returns the port.
    // Throws ServerError when the address cannot be bound.
    int start();
    // Serves a socket bound earlier (the settings' address and port are not
    // used), the requests it queued meanwhile first; returns its port.
    // Throws ServerError when it cannot.
    int start(ListeningSocket socket);
    void stop();
    int port() const { return port_; }

private:
    std::optional<HttpResponse> screen(const HttpRequest& head) override;
    void serve(HttpRequest request, Respond respond) override;

    std::shared_ptr<const TlsContext> tls_context() const;
    std::optional<HttpResponse> refusal(const HttpRequest& head);
    void submit(const HttpRequest& req, Respond respond);
    // Answers on the loop when it can, else on the blocking pool.
    void answer(HttpRequest req, Respond respond);
    std::optional<HttpResponse> answer_at_once(const HttpRequest& req);
    HttpResponse answer_slowly(const HttpRequest& req);
    // Which part of the board a path reads (a column or the page), if any.
    std::string Board::*board_part(const std::string& path) const;
    static HttpResponse board_reply(const Board& board, std::string Board::*part);
    void log(const HttpRequest& req, int status) const;
    std::string client_address(const HttpRequest& req) const;

    Settings settings_;
    std::unique_ptr<ScoreStore> store_;
    std::unique_ptr<ReplayStore> replays_;
    std::unique_ptr<ScoreStore> board_;  // with replays: what the board reads
    std::optional<ReplayRoutes> replay_routes_;
    LeaderboardCache cache_;
    RateLimiter limiter_;
    // Stopped after the listener, which they answer through; a submission
    // goes to the next in turn.
    std::vector<std::unique_ptr<SubmissionWriter>> writers_;
    std::atomic<size_t> next_writer_{0};
    std::optional<StaticSite> site_;
    std::optional<BannerFiles> banner_;
    // Last, so that it stops first: no request reaches the rest once it has.
    std::optional<HttpListener> http_;
    int port_ = 0;
};

}  // namespace qv::server
