// The leaderboard's reads served by Boost.Beast on Boost.Asio: async accept,
// read and write, a tcp_stream whose one deadline covers the wait for a
// request and its whole head (a trickling client cannot push it back), an 8 KiB
// head limit answered with 431, TCP_NODELAY, keep-alive.
//   beast_floor SITE_DIR [TIMEOUT_SECONDS] [shared|per-core]
// shared: one io_context run by every core's thread, a strand per connection;
// per-core: one io_context per core, each run by one thread, connections
// handed to them in turn.

// Boost 1.74's coroutine header uses std::exchange without including <utility>.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "floor_bodies.hpp"

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

struct Settings {
    std::map<std::string, std::string> bodies;
    std::chrono::seconds timeout{5};
};

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, const Settings& settings) : stream_(std::move(socket)), settings_(settings) {}

    void start() { read_request(); }

private:
    void read_request() {
        parser_.emplace();
        parser_->header_limit(8 * 1024);
        parser_->body_limit(qv::floor::body_limit);
        stream_.expires_after(settings_.timeout);
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_read(ec); });
    }

    void on_read(beast::error_code ec) {
        if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == net::error::connection_reset)
            return close();
        if (ec == http::error::header_limit) return reply(http::status::request_header_fields_too_large, {}, false);
        if (ec == http::error::body_limit) return reply(http::status::payload_too_large, {}, false);
        if (ec) return reply(http::status::bad_request, {}, false);
        const auto& req = parser_->get();
        if (req.method() != http::verb::get && req.method() != http::verb::head)
            return reply(http::status::method_not_allowed, {}, req.keep_alive());
        auto body = settings_.bodies.find(std::string(req.target()));
        if (body == settings_.bodies.end()) return reply(http::status::not_found, {}, req.keep_alive());
        reply(http::status::ok, body->second, req.keep_alive(), req.method() == http::verb::head);
    }

    void reply(http::status status, std::string_view body, bool keep_alive, bool head_only = false) {
        res_.emplace(status, 11);
        res_->set(http::field::content_type, qv::floor::text_type);
        res_->set(http::field::cache_control, "no-cache");
        res_->body() = {body.data(), body.size()};
        res_->prepare_payload();
        res_->keep_alive(keep_alive);
        if (head_only) res_->body() = {};
        stream_.expires_after(settings_.timeout);
        http::async_write(stream_, *res_, [self = shared_from_this(), keep_alive](beast::error_code ec, std::size_t) {
            if (ec || !keep_alive) return self->close();
            self->read_request();
        });
    }

    void close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    beast::tcp_stream stream_;
    const Settings& settings_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<http::response<http::span_body<const char>>> res_;
};

// Accepts for ever, handing each connection to the next of `targets` (a
// strand of the one shared context, or the next core's own context).
class Listener {
public:
    Listener(net::io_context& ioc, std::vector<net::io_context*> targets, const Settings& settings, bool strands)
        : acceptor_(ioc, {net::ip::make_address("127.0.0.1"), 0}),
          targets_(std::move(targets)),
          settings_(settings),
          strands_(strands) {
        acceptor_.listen(net::socket_base::max_listen_connections);
        qv::floor::announce_port(acceptor_.local_endpoint().port());
    }

    void accept() {
        auto& target = *targets_[next_++ % targets_.size()];
        auto on_accept = [this](beast::error_code ec, tcp::socket socket) {
            if (!ec) {
                socket.set_option(tcp::no_delay(true), ec);
                std::make_shared<Session>(std::move(socket), settings_)->start();
            }
            accept();
        };
        if (strands_)
            acceptor_.async_accept(net::make_strand(target), on_accept);
        else
            acceptor_.async_accept(target, on_accept);
    }

private:
    tcp::acceptor acceptor_;
    std::vector<net::io_context*> targets_;
    const Settings& settings_;
    bool strands_;
    std::size_t next_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: beast_floor SITE_DIR [TIMEOUT_SECONDS] [shared|per-core]\n";
        return 2;
    }
    Settings settings{qv::floor::read_bodies(argv[1]), std::chrono::seconds(argc > 2 ? std::stoi(argv[2]) : 5)};
    bool per_core = argc > 3 && std::strcmp(argv[3], "per-core") == 0;
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());

    std::vector<std::unique_ptr<net::io_context>> contexts;
    for (unsigned i = 0; i < (per_core ? cores : 1); ++i)
        contexts.push_back(std::make_unique<net::io_context>(per_core ? 1 : static_cast<int>(cores)));
    std::vector<net::io_context*> targets;
    // A context with nothing to do yet would return from run() at once.
    std::vector<net::executor_work_guard<net::io_context::executor_type>> keep_running;
    for (auto& c : contexts) {
        targets.push_back(c.get());
        keep_running.push_back(net::make_work_guard(*c));
    }
    Listener listener(*contexts[0], targets, settings, !per_core);
    listener.accept();

    std::vector<std::thread> threads;
    for (unsigned i = 0; i < cores; ++i) threads.emplace_back([&, i] { contexts[per_core ? i : 0]->run(); });
    for (auto& t : threads) t.join();
}
