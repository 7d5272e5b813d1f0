// Submissions a second into each store from 32 submitting threads, every one
// committed to disk before it counts: one store add per submission (what a
// thread per connection does) against the submission writer, which commits
// whatever gathered while the last batch committed. The PostgreSQL cases need
// QUORVEX_BENCH_POSTGRES, the address of a database they may empty
// (bench/run-store-batch-bench.sh starts a cluster of its own, fsync on).
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <thread>

#include "server/store/postgres/postgres_store.hpp"
#include "server/store/sqlite/sqlite_store.hpp"
#include "server/store/submission_writer.hpp"

namespace qv {
namespace {

using server::ScoreStore;
using server::Submission;

constexpr int submitting_threads = 32;
constexpr auto run_time = std::chrono::seconds(4);

// A submission of thread `t`: 200 names a thread, so most raise or keep an
// existing player and some add one.
Submission nth(int t, long i) {
    return {"B" + std::to_string(t) + "N" + std::to_string(i % 200), "Apple", 1 + (i * 7919) % 100000};
}

// Counts the store's commits, for the mean batch.
class CountingStore : public ScoreStore {
public:
    explicit CountingStore(ScoreStore& inner) : inner_(inner) {}
    void add_batch(const std::vector<Submission>& batch) override {
        inner_.add_batch(batch);
        ++commits;
    }
    std::vector<server::Standing> top(int count) override { return inner_.top(count); }
    bool ping() override { return inner_.ping(); }
    std::atomic<long> commits{0};

private:
    ScoreStore& inner_;
};

struct Database {
    std::string address, skip;  // skip: why the case cannot run
};

Database sqlite_file() {
    auto dir = std::filesystem::temp_directory_path() / ("quorvex-store-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return {(dir / "scores.sqlite").string(), ""};
}

Database postgres_emptied() {
    const char* address = std::getenv("QUORVEX_BENCH_POSTGRES");
    if (!address || !*address) return {"", "QUORVEX_BENCH_POSTGRES names no database"};
    server::PostgresStore made(address, 1);  // the schema, before it is emptied
    std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdb(address), &PQfinish);
    std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(conn.get(), "TRUNCATE players, submissions"), &PQclear);
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) return {"", PQerrorMessage(conn.get())};
    return {address, ""};
}

std::unique_ptr<ScoreStore> open(bool postgres, Database& db) {
    db = postgres ? postgres_emptied() : sqlite_file();
    if (!db.skip.empty()) return nullptr;
    if (postgres) return std::make_unique<server::PostgresStore>(db.address, submitting_threads);
    return std::make_unique<server::SqliteStore>(db.address);
}

// This process's CPU time, every thread's: the submitters' and the store's
// (PostgreSQL's own processes are not counted).
double process_cpu_us() {
    std::timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void report(benchmark::State& state, long stored, long failed, double seconds, long commits, double cpu_us) {
    state.counters["submissions_per_s"] = static_cast<double>(stored) / seconds;
    state.counters["cpu_us_each"] = stored ? cpu_us / static_cast<double>(stored) : 0;
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["mean_batch"] = commits ? static_cast<double>(stored + failed) / static_cast<double>(commits) : 0;
}

using Clock = std::chrono::steady_clock;

// Runs `each(thread)` on every submitting thread at once and waits for all.
template <class Each>
void on_every_thread(Each each) {
    std::vector<std::thread> threads;
    for (int t = 0; t < submitting_threads; ++t) threads.emplace_back([&each, t] { each(t); });
    for (auto& th : threads) th.join();
}

// Opens the case's store and times `run(store, start, stored, failed)`, the
// CPU it costs and the commits it makes, then reports.
template <class Run>
void measure(benchmark::State& state, Run run) {
    Database db;
    auto store = open(state.range(0) == 1, db);
    if (!store) return state.SkipWithError(db.skip.c_str());
    CountingStore counted(*store);
    std::atomic<long> stored{0}, failed{0};
    double seconds = 0, cpu_us = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        cpu_us = -process_cpu_us();
        run(counted, start, stored, failed);
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        cpu_us += process_cpu_us();
    }
    report(state, stored, failed, seconds, counted.commits, cpu_us);
}

// Every thread calls add and waits for its commit, over and over.
void BM_OneAddPerSubmission(benchmark::State& state) {
    measure(state,
            [](ScoreStore& store, Clock::time_point start, std::atomic<long>& stored, std::atomic<long>& failed) {
                on_every_thread([&](int t) {
                    for (long i = 0; Clock::now() - start < run_time; ++i) try {
                            store.add(nth(t, i));
                            ++stored;
                        } catch (const server::StoreError&) {
                            ++failed;
                        }
                });
            });
}

// Every thread keeps `window` submissions in the writer (1: a connection
// waiting for its reply; more: an event loop serving many connections) and
// submits another as each is committed.
void BM_SubmissionWriter(benchmark::State& state) {
    const long window = state.range(1);
    measure(state,
            [window](ScoreStore& store, Clock::time_point start, std::atomic<long>& stored, std::atomic<long>& failed) {
                server::SubmissionWriter writer(store);
                on_every_thread([&](int t) {
                    std::mutex mutex;
                    std::condition_variable done;
                    long in_flight = 0;
                    for (long i = 0; Clock::now() - start < run_time; ++i) {
                        std::unique_lock lock(mutex);
                        done.wait(lock, [&] { return in_flight < window; });
                        ++in_flight;
                        lock.unlock();
                        writer.submit(nth(t, i), [&](bool ok) {
                            ++(ok ? stored : failed);
                            std::lock_guard l(mutex);
                            --in_flight;
                            done.notify_one();
                        });
                    }
                    std::unique_lock lock(mutex);
                    done.wait(lock, [&] { return in_flight == 0; });
                });
            });
}

// Argument 0: 0 SQLite, 1 PostgreSQL.
BENCHMARK(BM_OneAddPerSubmission)
    ->ArgName("postgres")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_SubmissionWriter)
    ->ArgNames({"postgres", "window"})
    ->ArgsProduct({{0, 1}, {1, 32}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace qv
