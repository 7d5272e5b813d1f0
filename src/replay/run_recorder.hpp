#pragma once
// Records every run as a replay. It stands between the platform's input and
// the engine: the tilt is quantized here, once, before the game reads it, so
// what the replay holds is exactly what the engine saw. When a play room
// begins (a restart with R too) the run gets a seed of its own, drawn from
// the game's generator; when it ends on the game-over screen its replay is
// packed into the game's context, for the game-over screen to send.
#include <set>
#include <string>

#include "engine/engine.hpp"
#include "replay/replay_text.hpp"

namespace qv {

// Tilt readings in steps of a thousandth: short to write and read back exact.
double quantize_tilt(double tilt);

// Whether the room is a run: it places the fruit.
bool is_run_room(const RoomDef& room);
// Where a run that counts ends.
inline constexpr const char* game_over_room = "gameover_score_screen";

class RunRecorder : public Input {
public:
    explicit RunRecorder(Input& inner) : inner_(inner) {}
    // Listens to the engine's rooms; call before the engine starts.
    void attach(Engine& engine);
    void poll(long frame, InputFrame& out) override;
    int add_touch_region(const ScreenRect& area, int key) override { return inner_.add_touch_region(area, key); }
    void remove_touch_region(int handle) override { inner_.remove_touch_region(handle); }
    // The text of the last run that ended on the game-over screen.
    const std::string& last_replay() const { return last_replay_; }

private:
    void room_began(Engine& engine);
    void record(const InputFrame& in, long at);
    void line(long at, const std::string& text);

    Input& inner_;
    bool running_ = false;
    bool awaiting_first_frame_ = false;
    long first_frame_ = 0;
    Replay run_;
    std::string last_replay_;
    // What a replay's input reader holds so far, to write only what changed.
    std::set<int> held_;
    bool pointer_down_ = false;
    double pointer_x_ = 0, pointer_y_ = 0, tilt_ = 0;
    Orientation orientation_ = Orientation::portrait;
};

}  // namespace qv
