/*
 * Turns a run's input into replay text while passing the same input on to the caller. The room
 * listener opens and closes a run: room_began stores the starting state in run_, then poll hands
 * each frame to record, which appends a line for what changed. Frame numbers in the text count
 * from the run's first polled frame. The held keys, pointer, tilt and orientation mirror what the
 * lines have said so far, so they must be reset together with run_.
 */
#include "replay/run_recorder.hpp"

#include <algorithm>
#include <cmath>

#include "core/game_context.hpp"
#include "core/logic_version.hpp"
#include "platform/storage/ini_text.hpp"
#include "replay/profile_fields.hpp"
#include "replay/replay_compression.hpp"

namespace qv {

namespace {

const char* orientation_name(Orientation o) {
    switch (o) {
        case Orientation::landscape: return "landscape";
        case Orientation::upside_down: return "upside-down";
        case Orientation::portrait: break;
    }
    return "portrait";
}

}  // namespace

double quantize_tilt(double tilt) {
    // std::clamp would let NaN through, so non-finite readings become 0 first; an infinity gives 0
    // too, not 10. A tilt of 0.12345 scales to 123.45, rounds to 123 and returns as 0.123.
    if (!std::isfinite(tilt)) return 0;
    return std::round(std::clamp(tilt, -10.0, 10.0) * 1000) / 1000;
}

bool is_run_room(const RoomDef& room) {
    return std::any_of(room.instances.begin(), room.instances.end(), [](const auto& p) { return p.type == "o_char"; });
}

void RunRecorder::attach(Engine& engine) {
    engine.set_room_listener([this](Engine& e) { room_began(e); });
}

void RunRecorder::room_began(Engine& e) {
    auto& context = e.globals<GameContext>();
    // Has to come before run_ is reset below. A run with no polled frame, or one left for another
    // room, is dropped. Polled frames 100 to 159 count as 60.
    if (running_ && !awaiting_first_frame_ && e.room().name == game_over_room) {
        // The room change comes at the end of the run's last frame.
        run_.frames = e.frame() - first_frame_ + 1;
        last_replay_ = write_replay(run_);
        context.last_run_replay = pack_replay(last_replay_);
    }
    running_ = is_run_room(e.room());
    if (!running_) return;
    run_ = {};
    run_.logic = logic_version;
    run_.room = e.room().name;
    // The drawn seed goes straight back into the generator, so the run's random numbers start from
    // the recorded value.
    run_.seed = e.random().draw_seed();
    e.random().seed(run_.seed);
    run_.touch_control = context.touch_left != -1;
    for (const ProfileField& f : profile_fields()) run_.profile.emplace_back(f.name, context.globals.*f.field);
    awaiting_first_frame_ = true;
    held_.clear();
    pointer_down_ = false;
    pointer_x_ = pointer_y_ = tilt_ = 0;
    orientation_ = Orientation::portrait;
}

void RunRecorder::poll(long frame, InputFrame& out) {
    inner_.poll(frame, out);
    out.tilt = quantize_tilt(out.tilt);
    if (!running_) return;
    if (awaiting_first_frame_) {
        awaiting_first_frame_ = false;
        first_frame_ = frame;
    }
    record(out, frame - first_frame_);
}

void RunRecorder::line(long at, const std::string& text) {
    run_.inputs += std::to_string(at);
    run_.inputs += ' ';
    run_.inputs += text;
    run_.inputs += '\n';
}

// Writes the frame as input lines that make a replay's input reader give the
// engine the same keys, taps, tilt, orientation and focus.
void RunRecorder::record(const InputFrame& in, long at) {
    // A line is written only when held_ really changes. A key new to held_ that is in both pressed
    // and released gives a down, then an up, in the same frame.
    for (int k : in.pressed)
        if (held_.insert(k).second) line(at, "down " + std::to_string(k));
    for (int k : in.released)
        if (held_.erase(k)) line(at, "up " + std::to_string(k));
    for (int k : in.held)
        if (held_.insert(k).second) line(at, "down " + std::to_string(k));
    // Drops keys that left in.held without a release event; erase returns the next iterator
    // because the erased one is invalid.
    for (auto it = held_.begin(); it != held_.end();) {
        if (std::find(in.held.begin(), in.held.end(), *it) == in.held.end()) {
            line(at, "up " + std::to_string(*it));
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    auto at_point = [](double x, double y) { return format_real(x) + ' ' + format_real(y); };
    for (std::size_t i = 0; i < in.taps.size(); ++i) {
        // Only the last tap can still be down: two taps with the pointer held give a tap, then a
        // press.
        bool stays_down = i + 1 == in.taps.size() && in.pointer.held;
        line(at, (stays_down ? "press " : "tap ") + at_point(in.taps[i].x, in.taps[i].y));
        pointer_x_ = in.taps[i].x;
        pointer_y_ = in.taps[i].y;
        pointer_down_ = stays_down;
    }
    if (in.taps.empty() && in.pointer.held && (in.pointer.view_x != pointer_x_ || in.pointer.view_y != pointer_y_)) {
        pointer_x_ = in.pointer.view_x;
        pointer_y_ = in.pointer.view_y;
        line(at, "move " + at_point(pointer_x_, pointer_y_));
    }
    if (in.taps.empty() && pointer_down_ && !in.pointer.held) {
        pointer_down_ = false;
        line(at, "release");
    }
    if (in.tilt != tilt_) {
        tilt_ = in.tilt;
        line(at, "tilt " + format_real(tilt_));
    }
    if (in.orientation != orientation_) {
        orientation_ = in.orientation;
        line(at, std::string("orientation ") + orientation_name(orientation_));
    }
    if (in.focus_lost) line(at, "focus-lost");
}

}  // namespace qv
