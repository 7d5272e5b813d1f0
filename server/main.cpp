// quorvex-server: the score server as a program. It serves until SIGINT or
// SIGTERM, then stops taking connections and finishes the requests in flight.
#include <pthread.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "http/score_server.hpp"
#include "settings_cli.hpp"
#include "store/replay_store.hpp"

int main(int argc, char** argv) {
    using namespace qv::server;
    auto parsed = settings_from_command_line(std::vector<std::string>(argv + 1, argv + argc),
                                             [](const char* name) -> const char* { return std::getenv(name); });
    if (auto* done = std::get_if<CliExit>(&parsed)) {
        std::fputs((done->message + "\n").c_str(), done->status == 0 ? stdout : stderr);
        return done->status;
    }
    const Settings& settings = std::get<Settings>(parsed);

    // The stop signals are taken by this thread alone, with sigwait; every
    // thread started after this inherits the block.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        ScoreServer server(settings, open_store(settings.database, StoreOptions{settings.pool_size}),
                           open_replay_store(settings.database));
        int port = server.start();
        std::fprintf(stderr, "quorvex-server: listening on %s port %d%s, scores in %s\n",
                     settings.listen_address.c_str(), port, settings.tls_certificate.empty() ? "" : " (HTTPS)",
                     is_postgres_address(settings.database) ? "PostgreSQL" : settings.database.c_str());
        int sig = 0;
        sigwait(&stop_signals, &sig);
        std::fprintf(stderr, "quorvex-server: stopping\n");
        server.stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvex-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
