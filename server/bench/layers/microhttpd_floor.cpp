// The leaderboard's reads served by GNU libmicrohttpd: epoll in internal
// threads, a pool of one thread per core, each response made once at start
// and queued again for every request, keep-alive.
//   microhttpd_floor SITE_DIR [TIMEOUT_SECONDS] [PER_ADDRESS_CAP]
// TIMEOUT_SECONDS is libmicrohttpd's one connection timeout (idle time);
// PER_ADDRESS_CAP, when given, is its own cap on one address's connections.
#include <netinet/in.h>
#include <sys/socket.h>
// microhttpd.h needs the socket types declared before it.
#include <microhttpd.h>

#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "floor_bodies.hpp"

namespace {

struct Responses {
    std::map<std::string, MHD_Response*> by_path;
    MHD_Response* not_found;
    MHD_Response* not_allowed;
};

MHD_Response* make_response(const std::string& body) {
    auto* res = MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_PERSISTENT);
    MHD_add_response_header(res, MHD_HTTP_HEADER_CONTENT_TYPE, qv::floor::text_type);
    MHD_add_response_header(res, MHD_HTTP_HEADER_CACHE_CONTROL, "no-cache");
    return res;
}

// Called when a request's head is in, again for each piece of its body (read
// and dropped) and once more at its end, where it is answered: GET and HEAD of
// a column from the ready responses, anything else with 405. libmicrohttpd
// 0.9.75 closes the connection after a reply queued on the first call, even
// to a GET without a body, so the first call only marks the request.
MHD_Result answer(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*, const char*,
                  size_t* upload_size, void** request_state) {
    const auto& responses = *static_cast<const Responses*>(cls);
    static int started;
    if (*request_state == nullptr) {
        *request_state = &started;
        return MHD_YES;
    }
    if (*upload_size != 0) {
        *upload_size = 0;
        return MHD_YES;
    }
    if (std::strcmp(method, MHD_HTTP_METHOD_GET) != 0 && std::strcmp(method, MHD_HTTP_METHOD_HEAD) != 0)
        return MHD_queue_response(connection, MHD_HTTP_METHOD_NOT_ALLOWED, responses.not_allowed);
    auto found = responses.by_path.find(url);
    if (found == responses.by_path.end())
        return MHD_queue_response(connection, MHD_HTTP_NOT_FOUND, responses.not_found);
    return MHD_queue_response(connection, MHD_HTTP_OK, found->second);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: microhttpd_floor SITE_DIR [TIMEOUT_SECONDS] [PER_ADDRESS_CAP]\n";
        return 2;
    }
    const auto bodies = qv::floor::read_bodies(argv[1]);
    const unsigned timeout = argc > 2 ? static_cast<unsigned>(std::stoi(argv[2])) : 5;
    const unsigned per_address = argc > 3 ? static_cast<unsigned>(std::stoi(argv[3])) : 0;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::cerr << "libmicrohttpd " << MHD_get_version() << ", TLS "
              << (MHD_is_feature_supported(MHD_FEATURE_TLS) == MHD_YES ? "built in" : "missing") << "\n";

    Responses responses;
    for (const auto& [path, body] : bodies) responses.by_path[path] = make_response(body);
    responses.not_found = make_response("");
    responses.not_allowed = make_response("");
    MHD_add_response_header(responses.not_allowed, MHD_HTTP_HEADER_ALLOW, "GET, HEAD");

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // 0 ends the option list where no cap per address is asked for.
    auto* daemon = MHD_start_daemon(
        MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ERROR_LOG, 0, nullptr, nullptr, &answer, &responses,
        MHD_OPTION_SOCK_ADDR, &address, MHD_OPTION_THREAD_POOL_SIZE, cores, MHD_OPTION_CONNECTION_TIMEOUT, timeout,
        MHD_OPTION_CONNECTION_LIMIT, 60000u, MHD_OPTION_LISTEN_BACKLOG_SIZE, unsigned(SOMAXCONN),
        per_address ? MHD_OPTION_PER_IP_CONNECTION_LIMIT : MHD_OPTION_END, per_address, MHD_OPTION_END);
    if (daemon == nullptr) {
        std::cerr << "microhttpd_floor: the daemon did not start\n";
        return 1;
    }
    qv::floor::announce_port(MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT)->port);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    int signal = 0;
    sigwait(&stop, &signal);
    MHD_stop_daemon(daemon);
}
