// The leaderboard's reads served by cpp-httplib as the score server uses it
// today: one worker thread of a pool of 64 per connection while it is open,
// 5 s for each read and between requests, up to 1,000 requests a connection,
// the listening queue at the system's size, TCP_NODELAY.
//   httplib_floor SITE_DIR [TIMEOUT_SECONDS] [THREADS]
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <iostream>
#include <string>

#include "floor_bodies.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: httplib_floor SITE_DIR [TIMEOUT_SECONDS] [THREADS]\n";
        return 2;
    }
    const auto bodies = qv::floor::read_bodies(argv[1]);
    const int timeout = argc > 2 ? std::stoi(argv[2]) : 5;
    const auto threads = static_cast<size_t>(argc > 3 ? std::stoi(argv[3]) : 64);

    httplib::Server server;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server.set_read_timeout(timeout, 0);
    server.set_write_timeout(timeout, 0);
    server.set_keep_alive_timeout(timeout);
    server.set_keep_alive_max_count(1000);
    server.set_payload_max_length(qv::floor::body_limit);
    server.Get(".*", [&bodies](const httplib::Request& req, httplib::Response& res) {
        auto found = bodies.find(req.path);
        if (found == bodies.end()) {
            res.status = 404;
            return;
        }
        res.set_content(found->second, qv::floor::text_type);
        res.set_header("Cache-Control", "no-cache");
    });
    server.Post(".*", [](const httplib::Request&, httplib::Response& res) {
        res.status = 405;
        res.set_header("Allow", "GET, HEAD");
    });
    // Debian's cpp-httplib is built with a listening queue of 5 and no
    // TCP_NODELAY: the listening socket gets both here (Linux hands
    // TCP_NODELAY on to the connections it accepts), as the score server does.
    socket_t listening = INVALID_SOCKET;
    server.set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        int one = 1;
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        listening = sock;
    });
    int port = server.bind_to_any_port("127.0.0.1");
    if (port < 0) {
        std::cerr << "httplib_floor: cannot listen\n";
        return 1;
    }
    ::listen(listening, SOMAXCONN);
    qv::floor::announce_port(static_cast<unsigned>(port));
    server.listen_after_bind();
}
