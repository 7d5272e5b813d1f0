#pragma once
// How one score server runs: where it listens, where it keeps the scores, the
// access code it expects, and its limits.
#include <chrono>
#include <functional>
#include <string>

namespace qv::server {

// What one connection may take of the server.
struct ConnectionLimits {
    // Everything a request may send before its reply; the server takes no bodies.
    size_t max_request_bytes = 64 * 1024;
    // From a request's first byte to the end of its reply.
    std::chrono::milliseconds request_deadline{10000};
    // To the end of a request's head: from the moment the server accepts the
    // connection (its TLS handshake included) for the first request, from
    // the request's first byte for the next ones. A connection past it is
    // closed, however its bytes trickle in.
    std::chrono::milliseconds header_timeout{5000};
    // One wait for the client to send or take more.
    std::chrono::milliseconds io_timeout{5000};
    // Idle time allowed between two requests on one connection.
    std::chrono::milliseconds keep_alive_timeout{5000};
    size_t keep_alive_max_requests = 1000;
    // Connections one TCP peer address may hold open at once; past it a
    // connection is refused with 503 at once, so one address cannot fill the
    // memory with connections. 0: no cap (behind a proxy,
    // whose own address every connection has).
    size_t connections_per_address = 8;
};

struct Settings {
    std::string listen_address = "127.0.0.1";
    int port = 8080;  // 0: the system picks a free port
    // A SQLite file's path, or a "postgresql://" address.
    std::string database = "quorvex-scores.sqlite";
    // Five lower-case letters and six digits; there is no default.
    std::string access_code;
    // Threads running the connections' event loop; 0: one per core. Open
    // connections cost memory, not threads.
    int threads = 0;
    // PostgreSQL connections of this process.
    int pool_size = 16;
    // Requests a second per client address, and the burst allowed beyond
    // that; a rate of 0 turns the limit off.
    double rate_limit = 20;
    double rate_burst = 60;
    // Take the client's address from the last X-Forwarded-For entry (the one
    // added by the proxy in front), for a server behind a load balancer.
    bool trust_forwarded_for = false;
    // The longest a board is served before it is read again from the
    // database, for scores sent to other processes on the same database.
    std::chrono::milliseconds board_refresh{1000};
    // The browser build's directory, served beside the game's routes; empty
    // for none. With a site, "/" is its index.html and the top 100 is "/top".
    std::string web_root;
    // PEM files of the certificate (its chain after it) and its private key:
    // with both, the server speaks HTTPS itself; with neither, plain HTTP.
    std::string tls_certificate, tls_key;
    // The title screen's banner folder (banner_files.hpp); empty for none.
    std::string banner_dir;
    // --board verified: the columns and the top 100 hold verified scores only.
    bool verified_board = false;
    bool access_log = true;
    // Where the log lines go; standard error when empty.
    std::function<void(const std::string&)> log_sink;
    ConnectionLimits limits;
};

}  // namespace qv::server
