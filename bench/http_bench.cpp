// What the HTTP client costs the game's thread per frame while 0, 10 or 100
// requests are in flight against loopback servers that never answer, that
// trickle, that send 100 MB, or that send garbage. A frame's work is one poll
// plus starting a request for each one that ended, so as many stay in flight;
// "max_ms" is the slowest frame seen, "max_cpu_ms" the most processor time
// one frame took (the rest of a slow frame the thread spent stalled). The
// worker thread does the transfers; the servers run in a process of their own.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/curl/curl_http.hpp"
#include "support/loopback_servers.hpp"

namespace qv {
namespace {

using testing::RawServer;

enum ServerKind { silent, trickle, huge, garbage };
const char* const server_names[] = {"silent", "trickle", "100MB", "garbage"};

RawServer::Handler handler(ServerKind kind) {
    switch (kind) {
        case silent: return RawServer::silent;
        case trickle:
            return [](int fd, const std::atomic<bool>& stop) {
                if (!RawServer::read_request(fd, stop) ||
                    !RawServer::send_all(fd, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n"))
                    return;
                while (!stop && RawServer::send_all(fd, "x"))
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            };
        case huge:
            return [](int fd, const std::atomic<bool>& stop) {
                if (!RawServer::read_request(fd, stop) ||
                    !RawServer::send_all(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"))
                    return;
                std::string chunk(64 * 1024, 'x');
                for (size_t sent = 0; sent < (size_t{100} << 20) && !stop; sent += chunk.size())
                    if (!RawServer::send_all(fd, chunk)) return;
            };
        case garbage:
            return [](int fd, const std::atomic<bool>& stop) {
                if (RawServer::read_request(fd, stop))
                    RawServer::send_all(fd, std::string("\x00\x17\xff garbage\r\n\r\n", 16));
            };
    }
    return RawServer::silent;
}

struct Frame {
    std::vector<HttpReply> replies;
    std::vector<ImageReply> images;
};

// The game thread's own processor time: what the frame's work costs when the
// system does not stall the thread.
double thread_cpu_seconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct FrameCost {
    double wall = 0, cpu = 0;  // seconds
};

// One frame: poll, and start a request for each that ended.
FrameCost frame(CurlHttp& http, Frame& f, long n, const std::string& url, bool start_one) {
    double c0 = thread_cpu_seconds();
    auto t0 = std::chrono::steady_clock::now();
    f.replies.clear();
    f.images.clear();
    http.poll(n, f.replies, f.images);
    for (size_t i = 0; i < f.replies.size(); ++i) http.get(url);
    if (start_one) http.get(url);
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), thread_cpu_seconds() - c0};
}

void run(benchmark::State& state, bool start_each_frame) {
    auto kind = static_cast<ServerKind>(state.range(0));
    int in_flight = static_cast<int>(state.range(1));
    state.SetLabel(server_names[kind]);
    testing::RawServerProcess server(handler(kind));
    const std::string& url = server.url();
    CurlHttp http("bench");
    for (int i = 0; i < in_flight; ++i) http.get(url);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let the worker get going
    Frame f;
    long n = 0;
    double slowest = 0, total = 0, slow_cpu = 0;
    for (auto _ : state) {
        FrameCost c = frame(http, f, n++, url, start_each_frame);
        state.SetIterationTime(c.wall);
        slowest = std::max(slowest, c.wall);
        slow_cpu = std::max(slow_cpu, c.cpu);
        total += c.wall;
        // Frames come about 1/60 s apart; a busy loop would only measure lock contention.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    state.counters["max_ms"] = slowest * 1000;
    state.counters["max_cpu_ms"] = slow_cpu * 1000;
    state.counters["mean_us"] = n ? total / n * 1e6 : 0;
}

void BM_HttpPollPerFrame(benchmark::State& state) { run(state, false); }
void BM_HttpStartPerFrame(benchmark::State& state) { run(state, true); }

void cases(benchmark::internal::Benchmark* b) {
    for (int kind : {silent, trickle, huge, garbage})
        for (int in_flight : {0, 10, 100}) b->Args({kind, in_flight});
    b->ArgNames({"server", "in_flight"})->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_HttpPollPerFrame)->Apply(cases);
// Starts one more request every frame: the in-flight count grows by one a frame against the silent server.
BENCHMARK(BM_HttpStartPerFrame)->Apply(cases);

}  // namespace
}  // namespace qv
