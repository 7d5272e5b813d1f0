#pragma once
// Input read from a script, one timed input a line:
//   FRAME down KEYCODE | FRAME up KEYCODE | FRAME tap X Y | FRAME tilt VALUE
//   FRAME orientation portrait|landscape|upside-down | FRAME quit
// Lines starting with '#' are comments. Frames count from 0.
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform.hpp"

namespace qv {

class ScriptedInput : public Input {
public:
    ScriptedInput() = default;
    // Throws std::runtime_error naming the line of anything it cannot read.
    static ScriptedInput parse(std::istream& in, const std::string& source);
    static ScriptedInput load(const std::string& path);
    void poll(long frame, InputFrame& out) override;

    struct Entry {
        enum class Kind { down, up, tap, tilt, orientation, quit } kind;
        double a = 0, b = 0;
        Orientation orientation = Orientation::portrait;
    };
    void add(long frame, Entry e) { script_[frame].push_back(e); }

private:
    std::map<long, std::vector<Entry>> script_;
    std::set<int> held_;
    double tilt_ = 0;
    Orientation orientation_ = Orientation::portrait;
};

}  // namespace qv
