#pragma once
// The server's connections, event-driven: a few threads run every connection
// on Boost.Asio, each request's head and body read by Boost.Beast's parser,
// so an open connection costs its buffers, not a thread, and a crowd of idle
// or slow ones leaves the others served. Every connection keeps the limits of
// ConnectionLimits: its request's head must be complete within its time (a
// client trickling a byte at a time cannot stretch it), a head past the caps
// gets 414 or 431, a request the parser cannot read (two different lengths, a
// length beside chunks) gets 400, each before the connection closes; a client
// that stops reading is let go after the write time. Given a TLS context it
// speaks HTTPS through OpenSSL within the same limits, the handshake counting
// as the first request's head time.
//
// The routes answer on the loop's threads when they can do so at once, and
// hand slower work (the database) to the listener's small pool of blocking
// threads, replying from there.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "http_message.hpp"
#include "listening_socket.hpp"
#include "server_settings.hpp"
#include "tls_context.hpp"

namespace qv::server {

// Sends a request's reply; called once, from any thread.
using Respond = std::function<void(HttpResponse)>;

class HttpRoutes {
public:
    virtual ~HttpRoutes() = default;
    // The request's head, before any body is read: a reply here refuses it
    // and the body, if any, is never read (so the reply should close).
    virtual std::optional<HttpResponse> screen(const HttpRequest& head) = 0;
    // The whole request.
    virtual void serve(HttpRequest request, Respond respond) = 0;
};

struct ListenerOptions {
    ConnectionLimits limits;
    size_t max_request_line = 8192;   // past it, 414 before the close
    size_t max_header_bytes = 16384;  // the whole head past it: 431 (or 414 for its line)
    size_t max_body_bytes = 0;        // a body past it: 413
    int threads = 0;                  // the loop's threads; 0: one per core
    int blocking_threads = 4;         // the pool for the routes' slow work
};

class HttpListener {
public:
    HttpListener(HttpRoutes& routes, ListenerOptions options, std::shared_ptr<const TlsContext> tls = nullptr);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Binds, listens with the system's full backlog and starts the threads;
    // returns the port (0 lets the system pick). Throws std::runtime_error
    // when the address cannot be bound.
    int start(const std::string& address, int port);
    // Serves a socket bound earlier, the connections it queued meanwhile
    // first; returns its port.
    int start(ListeningSocket socket);
    // Runs `work` on the blocking pool.
    void run_blocking(std::function<void()> work);
    // Stops accepting and lets go of every connection at once; the blocking
    // pool finishes what it holds first. Done by the destructor too.
    void stop();

private:
    struct Loop;
    std::unique_ptr<Loop> loop_;
};

}  // namespace qv::server
