// quorvex-verifier: a verifier as a process of its own. It takes replays from
// the queue of the database it is given, plays each again in a child process
// under a CPU-time and a memory cap, and records the verdict; any number run
// side by side on one PostgreSQL. It stops at SIGINT or SIGTERM after the job
// in hand, or, with --until-idle, once the queue is empty.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "content/game_content.hpp"
#include "server/store/replay_store.hpp"
#include "verifier.hpp"

namespace {

std::atomic<bool> stopping{false};

extern "C" void stop_at_signal(int) { stopping = true; }

}  // namespace

int main(int argc, char** argv) {
    using namespace qv::server;
    CLI::App app{"quorvex-verifier: plays the queued replays again and marks their submissions"};
    const char* env_database = std::getenv("QUORVEX_DATABASE");
    std::string database = env_database && *env_database ? env_database : "quorvex-scores.sqlite";
    std::string assets;
    long lease_ms = 30000;
    int cpu_seconds = 10, memory_mb = 1024;
    bool until_idle = false, quiet = false;
    app.add_option("--database", database, "SQLite file or postgresql:// address (also $QUORVEX_DATABASE)")
        ->capture_default_str();
    app.add_option("--assets", assets, "The game's built assets (default: beside the binary, else the build tree's)");
    app.add_option("--lease-ms", lease_ms, "How long a job is held before another verifier may take it")
        ->check(CLI::Range(100L, 3600000L))
        ->capture_default_str();
    app.add_option("--cpu-seconds", cpu_seconds, "CPU time one replay may take")
        ->check(CLI::Range(1, 600))
        ->capture_default_str();
    app.add_option("--memory-mb", memory_mb, "Address space one replay may take")
        ->check(CLI::Range(64, 65536))
        ->capture_default_str();
    app.add_flag("--until-idle", until_idle, "Stop once the queue is empty");
    app.add_flag("--quiet", quiet, "No log line per verdict");
    CLI11_PARSE(app, argc, argv);

    std::signal(SIGINT, stop_at_signal);
    std::signal(SIGTERM, stop_at_signal);
    try {
        qv::ReplayPlayer player(qv::find_asset_dir(assets, argv[0]));
        std::unique_ptr<ReplayStore> store = open_replay_store(database);
        VerifierOptions options;
        options.lease = std::chrono::milliseconds(lease_ms);
        options.caps = Caps{cpu_seconds, static_cast<std::size_t>(memory_mb) << 20};
        if (!quiet)
            options.log = [](const std::string& line) { std::cerr << "quorvex-verifier: " << line << std::endl; };
        Verifier verifier(*store, player, options);
        if (until_idle) {
            while (!stopping && verifier.work_one()) {
            }
        } else {
            verifier.run(stopping);
        }
    } catch (const std::exception& e) {
        std::cerr << "quorvex-verifier: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
