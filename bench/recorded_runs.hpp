#pragma once
// Runs of the automatic player recorded as the game records them, steered by
// keys or by the tilt on every frame, for the verification benchmarks.
#include <cmath>
#include <string>

#include "../tests/support/auto_player.hpp"
#include "content/game_content.hpp"
#include "platform/headless/memory_storage.hpp"
#include "platform/headless/recording_audio.hpp"
#include "platform/headless/recording_canvas.hpp"
#include "replay/run_recorder.hpp"

namespace qv {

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
inline RecordedRun record(bool tilt, long min_frames) {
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

}  // namespace qv
