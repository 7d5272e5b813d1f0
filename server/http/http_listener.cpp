#include "http_listener.hpp"

#include <unistd.h>

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

#include "address_connections.hpp"
#include "http_reply.hpp"
#include "request_head.hpp"

// The game's bundled server speaks plain HTTP on the loopback address only:
// built without HTTPS, it needs no TLS library at all.
#if QUORVEX_SERVER_TLS
#include <openssl/ssl.h>

#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>
#endif

namespace qv::server {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using boost::system::error_code;

// Past a refusal the client may still be sending the rest of its request;
// closing with those bytes unread would reset the connection and could lose
// the reply, so what still comes is read and dropped for a moment.
constexpr std::chrono::milliseconds drain_time{1000};
constexpr size_t drain_bytes = size_t{1} << 20;

// A connection's socket and its stream with timeouts, on its own loop's
// executor (not a type-erased one: each operation would copy it).
using Executor = asio::io_context::executor_type;
using Socket = asio::basic_stream_socket<tcp, Executor>;
using PlainStream = beast::basic_stream<tcp, Executor>;
#if QUORVEX_SERVER_TLS
using SecureStream = beast::ssl_stream<PlainStream>;

template <class Handler>
void start_handshake(SecureStream& stream, Handler&& handler) {
    stream.async_handshake(asio::ssl::stream_base::server, std::forward<Handler>(handler));
}
#endif

bool is_parse_error(const error_code& ec) {
    return &ec.category() == &http::make_error_code(http::error::bad_target).category() &&
           ec != http::error::end_of_stream && ec != http::error::partial_message;
}

}  // namespace

// What every connection of one listener shares.
struct HttpListener::Loop {
    Loop(HttpRoutes& r, ListenerOptions o, std::shared_ptr<const TlsContext> t)
        : routes(r),
          options(o),
          tls(std::move(t)),
          connections(o.limits.connections_per_address),
          blocking(static_cast<size_t>(std::max(1, o.blocking_threads))) {
        // One loop a thread, each with its own connections: no thread waits
        // on another's lock or wakes another to run a connection's handler.
        const int n = o.threads > 0 ? o.threads : static_cast<int>(std::thread::hardware_concurrency());
        for (int i = 0; i < std::max(1, n); ++i) {
            loops.push_back(std::make_unique<asio::io_context>(1));
            kept_running.push_back(asio::make_work_guard(*loops.back()));
        }
        acceptor.emplace(*loops.front());
        retry.emplace(*loops.front());
#if QUORVEX_SERVER_TLS
        if (tls) {
            // Asio's context takes a reference of its own to the shared one.
            SSL_CTX_up_ref(tls->get());
            ssl.emplace(tls->get());
        }
#else
        if (tls) throw std::runtime_error("this build serves plain HTTP only");
#endif
    }

    template <class Stream>
    class Connection;

    void accept();
    void take(Socket socket);

    HttpRoutes& routes;
    const ListenerOptions options;
    std::shared_ptr<const TlsContext> tls;
#if QUORVEX_SERVER_TLS
    std::optional<asio::ssl::context> ssl;
#endif
    AddressConnections connections;  // outlives every connection, each holding a place in it
    std::atomic<bool> stopping{false};
    asio::thread_pool blocking;
    std::vector<std::unique_ptr<asio::io_context>> loops;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> kept_running;
    size_t next_loop = 0;                   // where the next connection goes, in turn
    std::optional<tcp::acceptor> acceptor;  // on the first loop
    std::optional<asio::steady_timer> retry;
    std::vector<std::thread> threads;
};

// One client's connection, its handlers run one at a time on its strand.
template <class Stream>
class HttpListener::Loop::Connection : public std::enable_shared_from_this<Connection<Stream>> {
public:
    static constexpr bool secure = !std::is_same_v<Stream, PlainStream>;

    Connection(Loop& loop, Stream stream, AddressConnections::Place place, std::string peer)
        : loop_(loop),
          limits_(loop.options.limits),
          stream_(std::move(stream)),
          place_(std::move(place)),
          peer_(std::move(peer)) {}

    // The first request's head time starts now, the TLS handshake within it.
    void start() {
        head_by_ = Clock::now() + limits_.header_timeout;
        if constexpr (secure) {
            lowest().expires_at(std::min(head_by_, Clock::now() + limits_.request_deadline));
            start_handshake(stream_, [self = this->shared_from_this()](error_code ec) {
                if (!ec) self->read_head();
            });
        } else {
            read_head();
        }
    }

    // Past its address's cap: a plain client is told so, an HTTPS one has no
    // session to be told in.
    void refuse_connection() {
        if constexpr (secure) {
            error_code ignored;
            lowest().socket().close(ignored);
        } else {
            send_and_close(closing_reply(HttpResponse::text(503, "too many connections from this address"),
                                         {{"Retry-After", "1"}}));
        }
    }

private:
    PlainStream& lowest() { return beast::get_lowest_layer(stream_); }

    // Between requests the connection may wait the keep-alive time for the
    // next one's first byte; the next head's time starts from that byte.
    void await_request() {
        if (loop_.stopping) return;
        if (buffer_.size() > 0) {  // the next request came with the last one
            head_by_ = Clock::now() + limits_.header_timeout;
            return read_head();
        }
        lowest().expires_after(limits_.keep_alive_timeout);
        stream_.async_read_some(buffer_.prepare(4096), [self = this->shared_from_this()](error_code ec, size_t n) {
            if (ec) return;
            self->buffer_.commit(n);
            self->head_by_ = Clock::now() + self->limits_.header_timeout;
            self->read_head();
        });
    }

    void read_head() {
        deadline_ = Clock::now() + limits_.request_deadline;
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(loop_.options.max_header_bytes));
        // The body's cap is applied once the routes have seen the head, so
        // that a length past it is theirs to refuse (and log).
        // (Beast 1.74 takes any length as past an unset limit, so the limit
        // is the largest one instead.)
        parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
        lowest().expires_at(std::min(head_by_, deadline_));
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = this->shared_from_this()](error_code ec, size_t) { self->on_head(ec); });
    }

    void on_head(error_code ec) {
        if (ec == http::error::header_limit) return refuse(head_refusal());
        if (is_parse_error(ec)) return refuse(HttpResponse::text(400, "bad request"));
        if (ec) return;  // gone, or out of time: nothing to answer
        request_ = request_head(parser_->get().base(), peer_);
        keep_alive_ = parser_->get().keep_alive();
        if (auto refusal = loop_.routes.screen(request_)) return reply(std::move(*refusal));
        if (parser_->is_done()) return serve();
        const auto length = parser_->content_length();
        if (length && *length > loop_.options.max_body_bytes) return refuse(HttpResponse::text(413, "body too large"));
        parser_->body_limit(loop_.options.max_body_bytes);
        if (beast::iequals(request_.header("Expect"), "100-continue")) {
            interim_ = "HTTP/1.1 100 Continue\r\n\r\n";
            lowest().expires_at(std::min(deadline_, Clock::now() + limits_.io_timeout));
            return asio::async_write(stream_, asio::buffer(interim_),
                                     [self = this->shared_from_this()](error_code e, size_t) {
                                         if (!e) self->read_body();
                                     });
        }
        read_body();
    }

    void read_body() {
        lowest().expires_at(std::min(deadline_, Clock::now() + limits_.io_timeout));
        http::async_read(stream_, buffer_, *parser_, [self = this->shared_from_this()](error_code ec, size_t) {
            if (ec == http::error::body_limit) return self->refuse(HttpResponse::text(413, "body too large"));
            if (is_parse_error(ec)) return self->refuse(HttpResponse::text(400, "bad request"));
            if (ec) return;
            self->request_.body = self->parser_->release().body();
            self->serve();
        });
    }

    // A head past the caps: 414 while its request line is not yet complete
    // within its own cap, 431 for the fields after it.
    HttpResponse head_refusal() const {
        std::string_view seen(static_cast<const char*>(buffer_.data().data()), buffer_.size());
        size_t line_end = seen.find('\n');
        return line_end == std::string_view::npos || line_end > loop_.options.max_request_line
                   ? HttpResponse::text(414, "address too long")
                   : HttpResponse::text(431, "headers too large");
    }

    void serve() {
        head_only_ = request_.method == "HEAD";
        loop_.routes.serve(std::move(request_), [self = this->shared_from_this()](HttpResponse res) {
            asio::dispatch(self->lowest().get_executor(),
                           [self, res = std::move(res)]() mutable { self->reply(std::move(res)); });
        });
    }

    void reply(HttpResponse res) {
        ++served_;
        const bool last = res.close || !keep_alive_ || served_ >= limits_.keep_alive_max_requests || loop_.stopping;
        if (last) return send_and_close(closing_reply(res, {}, head_only_));
        out_ = reply_text(res, keep_alive_header(limits_), head_only_);
        head_only_ = false;
        lowest().expires_after(limits_.io_timeout);
        asio::async_write(stream_, asio::buffer(out_), [self = this->shared_from_this()](error_code ec, size_t) {
            if (!ec) self->await_request();
        });
    }

    void refuse(HttpResponse res) { send_and_close(closing_reply(res)); }

    void send_and_close(std::string text) {
        out_ = std::move(text);
        lowest().expires_after(limits_.io_timeout);
        asio::async_write(stream_, asio::buffer(out_), [self = this->shared_from_this()](error_code ec, size_t) {
            if (!ec) self->close_gently();
        });
    }

    // The closing alert over HTTPS, then the sending side shut and what
    // still comes dropped for a moment.
    void close_gently() {
        lowest().expires_after(drain_time);
        if constexpr (secure) {
            stream_.async_shutdown([self = this->shared_from_this()](error_code) { self->drain(); });
        } else {
            drain();
        }
    }

    void drain() {
        error_code ignored;
        lowest().socket().shutdown(Socket::shutdown_send, ignored);
        if (drained_ >= drain_bytes) return;
        lowest().async_read_some(asio::buffer(sink_), [self = this->shared_from_this()](error_code ec, size_t n) {
            self->drained_ += n;
            if (!ec) self->drain();
        });
    }

    Loop& loop_;
    const ConnectionLimits& limits_;
    Stream stream_;
    AddressConnections::Place place_;
    std::string peer_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    HttpRequest request_;
    bool keep_alive_ = true;
    bool head_only_ = false;
    size_t served_ = 0;
    Clock::time_point head_by_{}, deadline_{};
    std::string out_, interim_;
    std::array<char, 4096> sink_{};
    size_t drained_ = 0;
};

void HttpListener::Loop::accept() {
    asio::io_context& loop = *loops[next_loop++ % loops.size()];
    acceptor->async_accept(loop, [this](error_code ec, Socket socket) {
        if (stopping) return;
        if (ec) {
            // Out of descriptors, say: wait a moment instead of spinning.
            retry->expires_after(std::chrono::milliseconds(50));
            retry->async_wait([this](error_code) {
                if (!stopping) accept();
            });
            return;
        }
        // The connection starts on its own loop's thread.
        auto on = socket.get_executor();
        asio::post(on, [this, socket = std::move(socket)]() mutable { take(std::move(socket)); });
        accept();
    });
}

void HttpListener::Loop::take(Socket socket) {
    error_code ec;
    auto peer = socket.remote_endpoint(ec);
    if (ec) return;
    // Small replies leave at once instead of waiting for the client's ack.
    socket.set_option(tcp::no_delay(true), ec);
    // Counted from the TCP peer, before a byte is read.
    AddressConnections::Place place = connections.take(peer.address().to_string());
    const bool refused = !place;
#if QUORVEX_SERVER_TLS
    if (ssl) {
        auto c = std::make_shared<Connection<SecureStream>>(*this, SecureStream(std::move(socket), *ssl),
                                                            std::move(place), peer.address().to_string());
        return refused ? c->refuse_connection() : c->start();
    }
#endif
    auto c = std::make_shared<Connection<PlainStream>>(*this, PlainStream(std::move(socket)), std::move(place),
                                                       peer.address().to_string());
    refused ? c->refuse_connection() : c->start();
}

HttpListener::HttpListener(HttpRoutes& routes, ListenerOptions options, std::shared_ptr<const TlsContext> tls)
    : loop_(std::make_unique<Loop>(routes, options, std::move(tls))) {}

HttpListener::~HttpListener() { stop(); }

int HttpListener::start(const std::string& address, int port) { return start(ListeningSocket(address, port)); }

int HttpListener::start(ListeningSocket socket) {
    Loop& l = *loop_;
    const int port = socket.port();
    const bool ipv6 = socket.ipv6();
    const int fd = socket.release();
    error_code ec;
    l.acceptor->assign(ipv6 ? tcp::v6() : tcp::v4(), fd, ec);
    if (ec) {
        ::close(fd);
        throw std::runtime_error("cannot serve port " + std::to_string(port));
    }
    l.accept();
    for (auto& loop : l.loops) l.threads.emplace_back([&io = *loop] { io.run(); });
    return port;
}

void HttpListener::run_blocking(std::function<void()> work) { asio::post(loop_->blocking, std::move(work)); }

void HttpListener::stop() {
    Loop& l = *loop_;
    if (l.stopping.exchange(true)) return;
    for (auto& loop : l.loops) loop->stop();
    for (auto& t : l.threads) t.join();
    l.threads.clear();
    error_code ignored;
    l.acceptor->close(ignored);
    l.blocking.join();
}

}  // namespace qv::server
