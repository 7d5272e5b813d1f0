#pragma once
// cpp-httplib's server with hard limits of our own on every connection: a
// request's head may take only so many bytes and so much time, a connection
// waits only so long for its next request, one address holds only so many
// connections at once (each holds a worker thread), and a handler can have the
// connection closed after its reply (when it refuses a body it did not read).
// cpp-httplib bounds each header line but neither their number nor the time a
// trickling client may take, so without these one client could hold a thread
// or fill the memory. Given a TLS context it speaks HTTPS, through OpenSSL,
// inside the same limits (the handshake counts as the first request's time).
#include <httplib.h>

#include <atomic>
#include <memory>

#include "address_connections.hpp"
#include "server_settings.hpp"
#include "tls_context.hpp"

namespace qv::server {

class GuardedServer : public httplib::Server {
public:
    explicit GuardedServer(ConnectionLimits limits, std::shared_ptr<const TlsContext> tls = nullptr);

    // Called by a handler: close the connection once this reply is sent.
    static void close_after_reply(httplib::Response& res);

    // cpp-httplib listens with a backlog of 5, so a crowd of connections
    // arriving at once would have their handshakes dropped and retried a
    // second later; called once bound, this gives the queue the system's size.
    void widen_backlog();

    // Stops listening and lets go of idle connections at once (cpp-httplib's
    // stop alone waits for each to time out).
    void stop_serving();

private:
    bool process_and_close_socket(socket_t sock) override;

    ConnectionLimits limits_;
    std::shared_ptr<const TlsContext> tls_;
    AddressConnections connections_;
    std::atomic<bool> stopping_{false};
    std::atomic<socket_t> listening_{INVALID_SOCKET};
};

}  // namespace qv::server
