// Verifiers side by side on one PostgreSQL: the queue is filled with replays
// of one run of the automatic player (about 2,200 frames), sent under many
// names through a real quorvex-server, then
// drained by one quorvex-verifier process and, filled again, by four; the
// runs verified a second and the ratio. Meanwhile a client sends score
// submissions and their latency is kept. Needs QUORVEX_BENCH_POSTGRES, the
// address of a database to use (server/bench/run-verifier-bench.sh makes one).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <regex>

#include "../server/tests/verify/processes.hpp"
#include "recorded_runs.hpp"
#include "replay/replay_compression.hpp"
#include "replay/replay_player.hpp"

namespace qv {
namespace {

using server::test::Process;

constexpr int runs_per_fill = 240;

struct Bench {
    std::string database, code, dir;
    std::unique_ptr<Process> server;
    int port = 0;
    std::string replay;  // packed
    long long score = 0;
    int next_name = 0;
};

std::string shipped_code() {
    std::ifstream in(std::string(QUORVEX_ASSET_DIR) + "/settings.ini");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("access_code=")) return line.substr(12);
    return {};
}

bool set_up(Bench& b, std::string& why) {
    const char* db = std::getenv("QUORVEX_BENCH_POSTGRES");
    if (!db || !*db) return why = "QUORVEX_BENCH_POSTGRES names no database", false;
    b.database = db;
    b.code = shipped_code();
    char pattern[] = "/tmp/quorvex-scaling-XXXXXX";
    b.dir = mkdtemp(pattern);
    // One run of the automatic player, recorded, and the score it ended with.
    RecordedRun run = record(false, 2000);
    ReplayOutcome out = ReplayPlayer(QUORVEX_ASSET_DIR).play(parse_replay(run.text));
    if (!out.game_over) return why = "the recorded run does not replay", false;
    b.score = static_cast<long long>(out.score);
    b.replay = pack_replay(run.text);
    b.server =
        std::make_unique<Process>(std::vector<std::string>{QUORVEX_SERVER_BINARY, "--port", "0", "--database",
                                                           b.database, "--rate-limit", "0", "--quiet"},
                                  b.dir + "/server.log", std::vector<std::string>{"QUORVEX_ACCESS_CODE=" + b.code});
    std::regex listening("port ([0-9]+)");
    for (int i = 0; i < 500 && b.port == 0; ++i) {
        std::smatch m;
        std::string log = b.server->log();
        if (std::regex_search(log, m, listening))
            b.port = std::stoi(m[1]);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (b.port == 0) return why = "the server did not start", false;
    return true;
}

// Sends `n` submissions with the run's replay under fresh names.
void fill(Bench& b, httplib::Client& http, long long score, int n) {
    for (int i = 0; i < n; ++i) {
        std::string name = "R" + std::to_string(b.next_name++);
        http.Post("/Quorvex/Quorvex_sendscore.php?game1&score=" + std::to_string(score) + "&code=" + b.code +
                      "&name=" + name + "&game=Apple",
                  "", "text/plain");
        http.Post("/Quorvex/Quorvex_sendreplay.php?score=" + std::to_string(score) + "&code=" + b.code +
                      "&name=" + name + "&game=Apple",
                  b.replay, "application/octet-stream");
    }
}

// Seconds for `verifiers` processes to drain the queue, while a client sends
// submissions and keeps their latencies.
double drain(Bench& b, int verifiers, std::vector<double>& latencies_ms) {
    std::atomic<bool> done{false};
    std::thread submitter([&] {
        httplib::Client http("127.0.0.1", b.port);
        for (int i = 0; !done; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            http.Post("/Quorvex/Quorvex_sendscore.php?game1&score=" + std::to_string(1 + i % 1000) + "&code=" + b.code +
                          "&name=S" + std::to_string(i % 500) + "&game=Lemon",
                      "", "text/plain");
            latencies_ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    auto t0 = std::chrono::steady_clock::now();
    // No verifier: the submissions' latency alone, for comparison.
    if (verifiers == 0) std::this_thread::sleep_for(std::chrono::seconds(3));
    std::vector<std::unique_ptr<Process>> running;
    for (int i = 0; i < verifiers; ++i)
        running.push_back(std::make_unique<Process>(
            std::vector<std::string>{QUORVEX_VERIFIER_BINARY, "--database", b.database, "--assets", QUORVEX_ASSET_DIR,
                                     "--until-idle", "--quiet"},
            b.dir + "/verifier" + std::to_string(i) + ".log"));
    for (auto& p : running) p->wait();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    done = true;
    submitter.join();
    return seconds;
}

double p99(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(0.99 * static_cast<double>(v.size() - 1))];
}

void BM_VerifiersOnOnePostgres(benchmark::State& state) {
    Bench b;
    std::string why;
    if (!set_up(b, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    httplib::Client http("127.0.0.1", b.port);
    const long long score = b.score;
    double one = 0, four = 0, p99_none = 0, p99_one = 0, p99_four = 0;
    for (auto _ : state) {
        std::vector<double> lat0, lat1, lat4;
        drain(b, 0, lat0);
        p99_none = p99(lat0);
        fill(b, http, score, runs_per_fill);
        one = runs_per_fill / drain(b, 1, lat1);
        fill(b, http, score, runs_per_fill);
        four = runs_per_fill / drain(b, 4, lat4);
        p99_one = p99(lat1);
        p99_four = p99(lat4);
    }
    state.counters["runs_per_s_1"] = one;
    state.counters["runs_per_s_4"] = four;
    state.counters["ratio"] = four / one;
    state.counters["submission_p99_ms_0"] = p99_none;
    state.counters["submission_p99_ms_1"] = p99_one;
    state.counters["submission_p99_ms_4"] = p99_four;
}
BENCHMARK(BM_VerifiersOnOnePostgres)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace qv
