#include "score_server.hpp"

#include <charconv>

#include "access_code.hpp"
#include "request_log.hpp"
#include "submission_query.hpp"
#include "verified_board.hpp"

namespace qv::server {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* text_type = "text/plain; charset=utf-8";

// The leaderboard's paths with the two slashes made one.
std::string single_slashed(const char* path) {
    std::string p = path;
    p.erase(p.find("//"), 1);
    return p;
}

// The number and size of the headers the client sent.
std::pair<size_t, size_t> client_headers(const HttpRequest& req) {
    size_t bytes = 0;
    for (const auto& [key, value] : req.headers) bytes += key.size() + value.size();
    return {req.headers.size(), bytes};
}

// The body's length the head declares (the parser has checked its digits);
// past any cap when it will not fit a number.
unsigned long long declared_length(const HttpRequest& req) {
    std::string text = req.header("Content-Length");
    unsigned long long length = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    return error == std::errc() ? length : ~0ull;
}

HttpResponse closing(HttpResponse res) {
    res.close = true;
    return res;
}

ListenerOptions listener_options(const Settings& s) {
    ListenerOptions o;
    o.limits = s.limits;
    o.max_body_bytes = max_replay_body;
    o.threads = s.threads;
    return o;
}

}  // namespace

ScoreServer::ScoreServer(Settings settings, std::unique_ptr<ScoreStore> store, std::unique_ptr<ReplayStore> replays)
    : settings_(std::move(settings)),
      store_(std::move(store)),
      replays_(std::move(replays)),
      board_(replays_ ? std::make_unique<BoardWithRuns>(*store_, *replays_, settings_.verified_board) : nullptr),
      cache_(board_ ? *board_ : *store_, settings_.board_refresh),
      limiter_(settings_.rate_limit, settings_.rate_burst) {
    if (!is_access_code(settings_.access_code))
        throw ServerError("the access code must be five lower-case letters and six digits");
    if (!settings_.web_root.empty()) {
        try {
            site_.emplace(settings_.web_root);
        } catch (const std::runtime_error& e) {
            throw ServerError(e.what());
        }
    }
    if (!settings_.banner_dir.empty()) {
        try {
            banner_.emplace(settings_.banner_dir);
        } catch (const BannerError& e) {
            throw ServerError(e.what());
        }
    }
    if (settings_.verified_board && !replays_) throw ServerError("a verified board needs the replays' store");
    if (replays_) replay_routes_.emplace(*replays_, settings_.access_code);
    for (int i = 0; i < store_->concurrent_batches(); ++i)
        writers_.push_back(std::make_unique<SubmissionWriter>(*store_));
    http_.emplace(static_cast<HttpRoutes&>(*this), listener_options(settings_), tls_context());
}

ScoreServer::~ScoreServer() { stop(); }

std::shared_ptr<const TlsContext> ScoreServer::tls_context() const {
#if QUORVEX_SERVER_TLS
    return tls_context_for(settings_.tls_certificate, settings_.tls_key);
#else
    if (!settings_.tls_certificate.empty() || !settings_.tls_key.empty())
        throw ServerError("this build serves plain HTTP only");
    return nullptr;
#endif
}

int ScoreServer::start() {
    try {
        return start(ListeningSocket(settings_.listen_address, settings_.port));
    } catch (const std::runtime_error&) {
        throw ServerError("cannot listen on " + settings_.listen_address + " port " + std::to_string(settings_.port));
    }
}

int ScoreServer::start(ListeningSocket socket) {
    try {
        return port_ = http_->start(std::move(socket));
    } catch (const std::runtime_error& e) {
        throw ServerError(e.what());
    }
}

void ScoreServer::stop() {
    http_->stop();
    // What is queued is still written; its replies go nowhere.
    writers_.clear();
}

std::string ScoreServer::client_address(const HttpRequest& req) const {
    if (settings_.trust_forwarded_for && req.has_header("X-Forwarded-For")) {
        std::string chain = req.header("X-Forwarded-For");
        size_t comma = chain.rfind(',');
        std::string last = comma == std::string::npos ? chain : chain.substr(comma + 1);
        size_t b = last.find_first_not_of(' '), e = last.find_last_not_of(' ');
        if (b != std::string::npos) return last.substr(b, e - b + 1);
    }
    return req.remote_addr;
}

void ScoreServer::log(const HttpRequest& req, int status) const {
    if (!settings_.access_log) return;
    auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - req.received);
    std::string line =
        request_log_line(std::chrono::system_clock::now(), client_address(req), req.method, req.path, status, took);
    if (settings_.log_sink)
        settings_.log_sink(line);
    else
        write_log_line(line);
}

std::optional<HttpResponse> ScoreServer::screen(const HttpRequest& head) {
    auto refused = refusal(head);
    if (refused) log(head, refused->status);
    return refused;
}

std::optional<HttpResponse> ScoreServer::refusal(const HttpRequest& req) {
    if (!limiter_.allow(client_address(req))) {
        HttpResponse res = HttpResponse::text(429, "too many requests");
        res.set_header("Retry-After", "1");
        // Its body, if any, is left unread.
        res.close = req.has_header("Content-Length") || req.has_header("Transfer-Encoding");
        return res;
    }
    // Two lengths, or a length beside chunks, leave where the request ends
    // open to reading: a proxy in front may see a body where this server
    // would see a second request. Refused, and the connection closed.
    size_t lengths = req.header_count("Content-Length");
    if (lengths > 1 || (lengths == 1 && req.has_header("Transfer-Encoding")))
        return closing(HttpResponse::text(400, "the request's length is ambiguous"));
    if (req.target.size() > max_target_length) return closing(HttpResponse::text(414, "address too long"));
    auto [header_count, header_bytes] = client_headers(req);
    if (header_count > max_header_count || header_bytes > max_header_bytes)
        return closing(HttpResponse::text(431, "headers too large"));
    // The replay is the one body taken, read within its cap; without a
    // length it could not be told where it ends.
    if (ReplayRoutes::is_replay_post(req)) {
        if (!replay_routes_) return closing(HttpResponse::text(404, "replays are not taken here"));
        if (!req.has_header("Content-Length") && !req.has_header("Transfer-Encoding"))
            return closing(HttpResponse::text(411, "a replay needs its length"));
        if (declared_length(req) > max_replay_body) return closing(HttpResponse::text(413, "replay too large"));
        return std::nullopt;
    }
    // No other request carries a body; one that comes is not read, so the
    // connection cannot be used again.
    bool has_body = req.has_header("Transfer-Encoding") ||
                    (req.has_header("Content-Length") && req.header("Content-Length") != "0");
    if (has_body) return closing(HttpResponse::text(413, "no body is taken"));
    if (req.method == "POST" && req.path == submit_path) return std::nullopt;
    if (req.method != "GET" && req.method != "HEAD") return HttpResponse::text(405, "method not allowed");
    return std::nullopt;
}

void ScoreServer::serve(HttpRequest request, Respond respond) {
    if (settings_.access_log) {
        // Each reply is logged as it goes, with what the log needs of its request.
        HttpRequest head;
        head.method = request.method;
        head.path = request.path;
        head.remote_addr = client_address(request);
        head.received = request.received;
        respond = [this, head = std::move(head), respond = std::move(respond)](HttpResponse res) {
            log(head, res.status);
            respond(std::move(res));
        };
    }
    try {
        if (request.method == "POST" && request.path == submit_path) return submit(request, respond);
        answer(std::move(request), respond);
    } catch (const std::exception&) {
        respond(HttpResponse::text(500, "internal error"));
    }
}

void ScoreServer::submit(const HttpRequest& req, Respond respond) {
    auto checked = read_submission(req.target, settings_.access_code);
    if (auto* no = std::get_if<Refusal>(&checked)) return respond(HttpResponse::text(no->status, no->reason));
    // Committed with the submissions that arrive meanwhile, in one transaction.
    writers_[next_writer_.fetch_add(1, std::memory_order_relaxed) % writers_.size()]->submit(
        std::get<Submission>(std::move(checked)), [this, respond = std::move(respond)](bool stored) {
            if (!stored) return respond(HttpResponse::text(503, "scores cannot be stored now"));
            // Before the reply: a read that follows it sees the new board.
            cache_.invalidate();
            HttpResponse ok;
            ok.set_content("ok\n", text_type);
            respond(std::move(ok));
        });
}

void ScoreServer::answer(HttpRequest req, Respond respond) {
    if (auto res = answer_at_once(req)) return respond(std::move(*res));
    http_->run_blocking([this, req = std::move(req), respond = std::move(respond)] {
        try {
            respond(answer_slowly(req));
        } catch (const std::exception&) {
            respond(HttpResponse::text(500, "internal error"));
        }
    });
}

std::string Board::*ScoreServer::board_part(const std::string& path) const {
    const std::pair<const char*, std::string Board::*> columns[] = {
        {names_path, &Board::names}, {characters_path, &Board::characters}, {scores_path, &Board::scores}};
    for (const auto& [column_path, member] : columns)
        if (path == column_path || path == single_slashed(column_path)) return member;
    return path == (site_ ? top_page_path : "/") ? &Board::page : nullptr;
}

HttpResponse ScoreServer::board_reply(const Board& board, std::string Board::*part) {
    HttpResponse res;
    if (part == &Board::page) {
        res.set_content(board.page, "text/html; charset=utf-8");
    } else {
        res.set_content(board.*part, text_type);
        res.set_header("Cache-Control", "no-cache");
    }
    return res;
}

// What needs neither the database nor the disk: answered on the loop. A
// board that is fresh is too; a stale one is rebuilt on the pool, where
// every other path is answered.
std::optional<HttpResponse> ScoreServer::answer_at_once(const HttpRequest& req) {
    if (req.method == "POST") return std::nullopt;  // the replay
    const std::string& path = req.path;
    if (path == submit_path) {
        HttpResponse res = HttpResponse::text(405, "scores are sent with POST");
        res.set_header("Allow", "POST");
        return res;
    }
    if (auto part = board_part(path)) {
        auto board = cache_.fresh_board();
        return board ? std::optional(board_reply(*board, part)) : std::nullopt;
    }
    if (banner_) return banner_->answer(path);
    return std::nullopt;
}

HttpResponse ScoreServer::answer_slowly(const HttpRequest& req) {
    const std::string& path = req.path;
    if (replay_routes_)
        if (auto res = replay_routes_->answer(req)) return std::move(*res);
    if (req.method == "POST") return HttpResponse::text(404, "not found");
    if (auto part = board_part(path)) {
        try {
            return board_reply(*cache_.get(), part);
        } catch (const StoreError&) {
            return HttpResponse::text(503, "scores cannot be read now");
        }
    }
    if (path == "/healthz")
        return store_->ping() ? HttpResponse::text(200, "ok") : HttpResponse::text(503, "database unreachable");
    // The site takes every other path; the game's come first.
    if (site_) return site_->serve(req);
    return HttpResponse::text(404, "not found");
}

}  // namespace qv::server
