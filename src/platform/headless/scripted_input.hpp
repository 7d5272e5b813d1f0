#pragma once
// Input read from a script, one timed input a line:
//   FRAME down KEYCODE | FRAME up KEYCODE | FRAME tap X Y | FRAME tilt VALUE
//   FRAME press X Y | FRAME move X Y | FRAME release
//   FRAME orientation portrait|landscape|upside-down | FRAME quit
//   FRAME reply ...   (an HTTP reply rule: see scripted_http.hpp)
// Lines starting with '#' are comments. Frames count from 0. Positions are
// view pixels; the headless window is the view at scale 1. A press is also a
// tap where it goes down; a tap is a press and a release in the same frame.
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
    ScriptedInput() = default;
    // Throws std::runtime_error naming the line of anything it cannot read.
    static ScriptedInput parse(std::istream& in, const std::string& source);
    static ScriptedInput load(const std::string& path);
    void poll(long frame, InputFrame& out) override;
    int add_touch_region(const ScreenRect& area, int key) override { return regions_.add(area, key); }
    void remove_touch_region(int handle) override { regions_.remove(handle); }

    struct Entry {
        enum class Kind { down, up, tap, press, move, release, tilt, orientation, quit } kind;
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
