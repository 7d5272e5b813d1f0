// Verified runs: what it costs a verifier to play a run again, and how big a
// run's replay is once packed. Runs are played by the automatic player and
// recorded by the game's own recorder, steered by keys or by the tilt on
// every frame; figures are given per 10,800 frames (a 3-minute run).
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>

#include "../tests/support/auto_player.hpp"
#include "core/logic_version.hpp"
#include "platform/headless/memory_storage.hpp"
#include "platform/headless/recording_audio.hpp"
#include "platform/headless/recording_canvas.hpp"
#include "replay/replay_compression.hpp"
#include "replay/replay_player.hpp"
#include "replay/run_recorder.hpp"

namespace qv {
namespace {

constexpr double three_minutes = 10800;

// The automatic player's choice of key turned into a tilt reading that
// changes on every frame, about as fast as the keys steer.
class TiltingPlayer : public Input {
public:
    explicit TiltingPlayer(test::AutoPlayer& keys) : keys_(keys) {}
    void poll(long frame, InputFrame& out) override {
        keys_.poll(frame, out);
        auto held = [&](int k) { return std::find(out.held.begin(), out.held.end(), k) != out.held.end(); };
        int d = (held(key_right) ? 1 : 0) - (held(key_left) ? 1 : 0);
        out.pressed.clear();
        out.released.clear();
        out.held.clear();
        out.tilt = -d * (0.11 + 0.001 * static_cast<double>((frame * 7919) % 23)) + 0.002 * std::sin(frame / 9.0);
    }

private:
    test::AutoPlayer& keys_;
};

struct RecordedRun {
    std::string text;
    long frames = 0;
};

// Plays seeds until a run of at least `min_frames` ends on the game-over
// screen (or keeps the longest), recorded as the game records it.
RecordedRun record(bool tilt, long min_frames) {
    RecordedRun best;
    for (unsigned long long seed = 1; seed <= 40 && best.frames < min_frames; ++seed) {
        RecordingCanvas canvas;
        EventLog log;
        RecordingAudio audio(log);
        MemoryStorage storage;
        test::AutoPlayer keys;
        TiltingPlayer tilting(keys);
        RunRecorder recorder(tilt ? static_cast<Input&>(tilting) : keys);
        auto engine = make_game_engine(load_game_content(QUORVEX_ASSET_DIR), {&canvas, &audio, &recorder, &storage});
        recorder.attach(*engine);
        keys.attach(*engine);
        engine->random().fix_seed(seed);
        engine->start("game_world1", types_before_room(*engine, "game_world1"));
        for (long f = 0; f < 60000 && engine->room().name == "game_world1"; ++f) {
            engine->run_frame();
            log.clear();
        }
        if (recorder.last_replay().empty()) continue;
        Replay r = parse_replay(recorder.last_replay());
        if (r.frames > best.frames) best = {recorder.last_replay(), r.frames};
    }
    return best;
}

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
    const double packed = static_cast<double>(pack_replay(run.text).size());
    state.counters["packed_bytes"] = packed;
    state.counters["packed_bytes_per_10800_frames"] = packed * three_minutes / static_cast<double>(run.frames);
    state.SetLabel(tilt ? "steered by tilt every frame" : "steered by keys");
}
BENCHMARK(BM_VerifyRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace qv
