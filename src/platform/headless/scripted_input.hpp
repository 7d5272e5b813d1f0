#pragma once
// Input read from a script, one timed input a line:
//   FRAME down KEYCODE | FRAME up KEYCODE | FRAME tap X Y | FRAME tilt VALUE
//   FRAME press X Y | FRAME move X Y | FRAME release
//   FRAME orientation portrait|landscape|upside-down | FRAME focus-lost | FRAME quit
//   FRAME reply ...   (an HTTP reply rule: see scripted_http.hpp)
// Lines starting with '#' are comments. Frames count from 0. Positions are
// view pixels; the headless window is the view at scale 1. A press is also a
// tap where it goes down; a tap is a press and a release in the same frame.
#include <cstddef>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform.hpp"
#include "platform/common/touch_regions.hpp"
#include "platform/headless/scripted_http.hpp"

namespace qv {

class ScriptedInput : public Input {
public:
    // What a script may hold: frames up to max_frame (over six months at 60 fps),
    // key codes 0 to 255, positions within max_position view pixels of the
    // view's corner, a tilt within max_tilt, and files up to max_file bytes.
    static constexpr double max_frame = 1e9;
    static constexpr double max_position = 1e6;
    static constexpr double max_tilt = 10;
    static constexpr std::size_t max_file = 64 << 20;

    ScriptedInput() = default;
    // Throws std::runtime_error naming the line of anything it cannot read,
    // and of every value out of its range.
    static ScriptedInput parse(std::istream& in, const std::string& source);
    static ScriptedInput load(const std::string& path);
    void poll(long frame, InputFrame& out) override;
    int add_touch_region(const ScreenRect& area, int key) override { return regions_.add(area, key); }
    void remove_touch_region(int handle) override { regions_.remove(handle); }

    struct Entry {
        enum class Kind { down, up, tap, press, move, release, tilt, orientation, focus_lost, quit } kind;
        double a = 0, b = 0;
        Orientation orientation = Orientation::portrait;
    };
    void add(long frame, Entry e) { script_[frame].push_back(e); }
    // The reply rules of the file, with the frame each holds from, for the scripted HTTP.
    const std::vector<std::pair<long, ScriptedHttp::Rule>>& replies() const { return replies_; }

private:
    std::map<long, std::vector<Entry>> script_;
    std::vector<std::pair<long, ScriptedHttp::Rule>> replies_;
    std::set<int> held_;
    TouchRegions regions_;
    bool pointer_down_ = false;
    double pointer_x_ = 0, pointer_y_ = 0;
    double tilt_ = 0;
    Orientation orientation_ = Orientation::portrait;
};

}  // namespace qv
