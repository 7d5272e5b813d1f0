#include "score_server.hpp"

#include "access_code.hpp"
#include "request_log.hpp"
#include "submission_query.hpp"
#include "verified_board.hpp"

namespace qv::server {

namespace {

using Clock = std::chrono::steady_clock;
using httplib::Request;
using httplib::Response;

// When the request being served on this thread began, for its log line.
thread_local Clock::time_point request_start{};

constexpr const char* text_type = "text/plain; charset=utf-8";

void refuse(Response& res, int status, const std::string& reason) {
    res.status = status;
    res.set_content(reason + "\n", text_type);
}

// The leaderboard's paths with the two slashes made one.
std::string single_slashed(const char* path) {
    std::string p = path;
    p.erase(p.find("//"), 1);
    return p;
}

// The number and size of the headers the client sent. cpp-httplib adds the
// connection's addresses to every request's header list after the client's
// own (a same-named header of the client's stays before them), and those do
// not count against the client's caps.
constexpr const char* library_headers[] = {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"};

std::pair<size_t, size_t> client_headers(const httplib::Request& req) {
    size_t count = req.headers.size(), bytes = 0;
    for (const auto& [key, value] : req.headers) bytes += key.size() + value.size();
    for (const char* name : library_headers) {
        size_t n = req.get_header_value_count(name);
        if (n == 0) continue;
        std::string added = req.get_header_value(name, n - 1);
        count -= 1;
        bytes -= std::string_view(name).size() + added.size();
    }
    return {count, bytes};
}

std::string escaped_for_regex(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '.') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

ScoreServer::ScoreServer(Settings settings, std::unique_ptr<ScoreStore> store, std::unique_ptr<ReplayStore> replays)
    : settings_(std::move(settings)),
      store_(std::move(store)),
      replays_(std::move(replays)),
      board_(replays_ ? std::make_unique<BoardWithRuns>(*store_, *replays_, settings_.verified_board) : nullptr),
      cache_(board_ ? *board_ : *store_, settings_.board_refresh),
      limiter_(settings_.rate_limit, settings_.rate_burst),
      http_(settings_.limits, tls_context_for(settings_.tls_certificate, settings_.tls_key)) {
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
    route();
}

ScoreServer::~ScoreServer() { stop(); }

int ScoreServer::start() {
    port_ = settings_.port == 0 ? http_.bind_to_any_port(settings_.listen_address)
                                : (http_.bind_to_port(settings_.listen_address, settings_.port) ? settings_.port : -1);
    if (port_ <= 0)
        throw ServerError("cannot listen on " + settings_.listen_address + " port " + std::to_string(settings_.port));
    http_.widen_backlog();
    thread_ = std::thread([this] {
        http_.listen_after_bind();
        listening_ended_ = true;
    });
    // cpp-httplib's stop does nothing before its loop runs: wait for the loop,
    // so a stop right after the start is never lost.
    while (!http_.is_running() && !listening_ended_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

void ScoreServer::stop() {
    http_.stop_serving();
    if (thread_.joinable()) thread_.join();
}

std::string ScoreServer::client_address(const Request& req) const {
    if (settings_.trust_forwarded_for && req.has_header("X-Forwarded-For")) {
        std::string chain = req.get_header_value("X-Forwarded-For");
        size_t comma = chain.rfind(',');
        std::string last = comma == std::string::npos ? chain : chain.substr(comma + 1);
        size_t b = last.find_first_not_of(' '), e = last.find_last_not_of(' ');
        if (b != std::string::npos) return last.substr(b, e - b + 1);
    }
    return req.remote_addr;
}

httplib::Server::HandlerResponse ScoreServer::screen(const Request& req, Response& res) {
    request_start = Clock::now();
    using enum httplib::Server::HandlerResponse;
    if (!limiter_.allow(client_address(req))) {
        res.set_header("Retry-After", "1");
        refuse(res, 429, "too many requests");
        return Handled;
    }
    // Two lengths, or a length beside chunks, leave where the request ends
    // open to reading: a proxy in front may see a body where this server
    // would see a second request. Refused, and the connection closed.
    size_t lengths = req.get_header_value_count("Content-Length");
    if (lengths > 1 || (lengths == 1 && req.has_header("Transfer-Encoding"))) {
        refuse(res, 400, "the request's length is ambiguous");
        GuardedServer::close_after_reply(res);
        return Handled;
    }
    if (req.target.size() > max_target_length) {
        refuse(res, 414, "address too long");
        return Handled;
    }
    auto [header_count, header_bytes] = client_headers(req);
    if (header_count > max_header_count || header_bytes > max_header_bytes) {
        refuse(res, 431, "headers too large");
        GuardedServer::close_after_reply(res);
        return Handled;
    }
    // The replay is the one body taken, read by cpp-httplib within its cap;
    // without a length it would wait for the client to close.
    if (ReplayRoutes::is_replay_post(req)) {
        if (!replay_routes_) {
            refuse(res, 404, "replays are not taken here");
        } else if (!req.has_header("Content-Length") && !req.has_header("Transfer-Encoding")) {
            refuse(res, 411, "a replay needs its length");
        } else {
            return Unhandled;
        }
        GuardedServer::close_after_reply(res);
        return Handled;
    }
    // No other request carries a body; one that comes is not read, so the
    // connection cannot be used again.
    bool has_body = req.has_header("Transfer-Encoding") ||
                    (req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0");
    if (has_body) {
        refuse(res, 413, "no body is taken");
        GuardedServer::close_after_reply(res);
        return Handled;
    }
    // cpp-httplib would wait for the body of any POST that has no length
    // (until the client closes), so the one POST there is is served here.
    if (req.method == "POST" && req.path == submit_path) {
        submit(req, res);
        return Handled;
    }
    if (req.method != "GET" && req.method != "HEAD") {
        refuse(res, 405, "method not allowed");
        return Handled;
    }
    return Unhandled;
}

void ScoreServer::submit(const Request& req, Response& res) {
    auto checked = read_submission(req.target, settings_.access_code);
    if (auto* no = std::get_if<Refusal>(&checked)) return refuse(res, no->status, no->reason);
    try {
        store_->add(std::get<Submission>(checked));
    } catch (const StoreError&) {
        return refuse(res, 503, "scores cannot be stored now");
    }
    cache_.invalidate();
    res.set_content("ok\n", text_type);
}

void ScoreServer::column(Response& res, std::string Board::*text) {
    try {
        res.set_content((*cache_.get()).*text, text_type);
        res.set_header("Cache-Control", "no-cache");
    } catch (const StoreError&) {
        refuse(res, 503, "scores cannot be read now");
    }
}

void ScoreServer::top_page(Response& res) {
    try {
        res.set_content(cache_.get()->page, "text/html; charset=utf-8");
    } catch (const StoreError&) {
        refuse(res, 503, "scores cannot be read now");
    }
}

void ScoreServer::route() {
    http_.new_task_queue = [n = settings_.threads] { return new httplib::ThreadPool(static_cast<size_t>(n)); };
    http_.set_pre_routing_handler([this](const Request& req, Response& res) { return screen(req, res); });
    http_.set_payload_max_length(max_replay_body);
    if (replay_routes_) replay_routes_->add_to(http_);

    http_.Get(escaped_for_regex(submit_path), [](const Request&, Response& res) {
        res.set_header("Allow", "POST");
        refuse(res, 405, "scores are sent with POST");
    });

    const std::pair<const char*, std::string Board::*> columns[] = {
        {names_path, &Board::names}, {characters_path, &Board::characters}, {scores_path, &Board::scores}};
    for (const auto& [path, member] : columns) {
        auto serve = [this, text = member](const Request&, Response& res) { column(res, text); };
        http_.Get(escaped_for_regex(path), serve);
        http_.Get(escaped_for_regex(single_slashed(path)), serve);
    }

    http_.Get(site_ ? top_page_path : "/", [this](const Request&, Response& res) { top_page(res); });
    http_.Get("/healthz", [this](const Request&, Response& res) {
        if (store_->ping())
            res.set_content("ok\n", text_type);
        else
            refuse(res, 503, "database unreachable");
    });
    if (banner_) banner_->add_routes(http_);
    // The site takes every other path; routes match in the order they were
    // added, so the game's come first.
    if (site_) http_.Get("/.*", [this](const Request& req, Response& res) { site_->serve(req, res); });

    http_.set_error_handler([](const Request&, Response& res) {
        if (res.body.empty()) refuse(res, res.status, res.status == 404 ? "not found" : "bad request");
    });
    http_.set_exception_handler(
        [](const Request&, Response& res, std::exception_ptr) { refuse(res, 500, "internal error"); });
    if (settings_.access_log)
        http_.set_logger([this](const Request& req, const Response& res) {
            auto took = request_start == Clock::time_point{}
                            ? std::chrono::microseconds(0)
                            : std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - request_start);
            request_start = {};
            std::string line = request_log_line(std::chrono::system_clock::now(), client_address(req), req.method,
                                                req.path, res.status, took);
            if (settings_.log_sink)
                settings_.log_sink(line);
            else
                write_log_line(line);
        });
}

}  // namespace qv::server
