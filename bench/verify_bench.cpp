// Verified runs: what it costs a verifier to play a run again, and how big a
// run's replay is once packed. Runs are played by the automatic player and
// recorded by the game's own recorder, steered by keys or by the tilt on
// every frame; figures are given per 10,800 frames (a 3-minute run).
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>

#include "recorded_runs.hpp"
#include "replay/replay_compression.hpp"
#include "replay/replay_player.hpp"

namespace qv {
namespace {

constexpr double three_minutes = 10800;

void BM_VerifyRun(benchmark::State& state) {
    const bool tilt = state.range(0) == 1;
    RecordedRun run = record(tilt, static_cast<long>(three_minutes));
    ReplayPlayer player(QUORVEX_ASSET_DIR);
    Replay replay = parse_replay(run.text);
    double cpu_ms = 0;
    for (auto _ : state) {
        std::timespec a{}, b{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
        ReplayOutcome out = player.play(replay);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
        cpu_ms += (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6;
        if (!out.game_over) state.SkipWithError("the recorded run did not replay to its game over");
        benchmark::DoNotOptimize(out.score);
    }
    state.counters["frames"] = static_cast<double>(run.frames);
    state.counters["inputs"] = static_cast<double>(std::count(replay.inputs.begin(), replay.inputs.end(), '\n'));
    state.counters["cpu_ms_per_10800_frames"] =
        cpu_ms / static_cast<double>(state.iterations()) * three_minutes / static_cast<double>(run.frames);
    // The header is the same for any length of run; only the inputs grow with it.
    const double packed = static_cast<double>(pack_replay(run.text).size());
    const double header =
        static_cast<double>(pack_replay(run.text.substr(0, run.text.size() - replay.inputs.size())).size());
    state.counters["packed_bytes"] = packed;
    state.counters["packed_header_bytes"] = header;
    state.counters["packed_bytes_per_10800_frames"] =
        header + (packed - header) * three_minutes / static_cast<double>(run.frames);
    state.SetLabel(tilt ? "steered by tilt every frame" : "steered by keys");
}
BENCHMARK(BM_VerifyRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace qv
