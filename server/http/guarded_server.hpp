#pragma once
// cpp-httplib's server with hard limits of our own on every connection: a
// request's head may take only so many bytes and so much time, a connection
// waits only so long for its next request, and a handler can have the
// connection closed after its reply (when it refuses a body it did not read).
// cpp-httplib bounds each header line but neither their number nor the time a
// trickling client may take, so without these one client could hold a thread
// or fill the memory.
#include <httplib.h>

#include <chrono>

namespace qv::server {

struct ConnectionLimits {
    // Everything a request may send before its reply; the server takes no bodies.
    size_t max_request_bytes = 64 * 1024;
    // From a request's first byte to the end of its reply.
    std::chrono::milliseconds request_deadline{10000};
    // One wait for the client to send or take more.
    std::chrono::milliseconds io_timeout{5000};
    // Idle time allowed between two requests on one connection.
    std::chrono::milliseconds keep_alive_timeout{5000};
    size_t keep_alive_max_requests = 1000;
};

class GuardedServer : public httplib::Server {
public:
    explicit GuardedServer(ConnectionLimits limits);

    // Called by a handler: close the connection once this reply is sent.
    static void close_after_reply();

private:
    bool process_and_close_socket(socket_t sock) override;

    ConnectionLimits limits_;
};

}  // namespace qv::server
