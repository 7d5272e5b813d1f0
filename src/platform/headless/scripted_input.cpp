/*
 * Reads a script of timed inputs and plays it back frame by frame. parse checks each line, files
 * its entry under the frame and keeps reply rules in a list of their own. poll applies the entries
 * of one frame, in their stored order, to state that lasts between calls (held keys, pointer,
 * tilt, orientation), then fills the output from that state. Entries are looked up by exact frame
 * number, so the inputs of a frame that is never polled have no effect.
 */
#include "platform/headless/scripted_input.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iomanip>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "base/safe_file.hpp"
#include "engine/quoted_value.hpp"
#include "platform/storage/ini_text.hpp"

namespace qv {

namespace {

// Where a value may lie. Every number is checked against its range before it
// is converted or used, so no value from the file reaches an undefined cast.
struct Range {
    // Becomes the subject of the error message, as in "a tilt must be a number from -10 to 10".
    const char* what;
    double low, high;
    bool whole;
};

constexpr Range frame_range{"a frame", 0, ScriptedInput::max_frame, true};
constexpr Range key_range{"a key code", 0, 255, true};
constexpr Range position_range{"a position", -ScriptedInput::max_position, ScriptedInput::max_position, false};
constexpr Range tilt_range{"a tilt", -ScriptedInput::max_tilt, ScriptedInput::max_tilt, false};

// Fixed notation without decimals prints the frame limit as 1000000000; the default format would
// give 1e+09.
[[noreturn]] void out_of_range(const std::string& word, const std::string& where, const Range& r) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(0) << where << ": " << r.what << " must be "
         << (r.whole ? "a whole number" : "a number") << " from " << r.low << " to " << r.high << ", got "
         << quoted_value(word);
    throw std::runtime_error(text.str());
}

// Written as a decimal number: an optional minus, digits with at most one
// point, an optional exponent.
bool decimal_form(const std::string& word) {
    // Digits are counted apart from points, so "5." and ".5" pass while "." and "-" have no digit
    // and fail.
    std::size_t i = word.starts_with('-') ? 1 : 0, digits = 0;
    for (; i < word.size() && (std::isdigit(static_cast<unsigned char>(word[i])) || word[i] == '.'); ++i)
        digits += word[i] != '.';
    if (digits == 0 || std::count(word.begin(), word.end(), '.') > 1) return false;
    if (i == word.size()) return true;
    if (word[i] != 'e' && word[i] != 'E') return false;
    // An exponent needs a digit after its optional sign: "1e5" and "1e-5" pass, "1e" and "1e+" do
    // not.
    if (++i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    if (i == word.size()) return false;
    for (; i < word.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(word[i]))) return false;
    return true;
}

// Read with the save file's number reader, which both builds share (the
// browser's C++ library has no floating-point from_chars); a decimal it
// refuses is too large or too small for a double.
double number(const std::string& word, const std::string& where, const Range& r) {
    std::optional<double> v = parse_real(word);
    // A refused word in decimal form, such as "1e999", is reported as out of range; one like "abc"
    // goes on to the "not a number" message.
    if (!v && decimal_form(word)) out_of_range(word, where, r);
    if (!v) throw std::runtime_error(where + ": not a number: " + quoted_value(word));
    // Asks for "not inside" rather than "below or above", because a NaN fails both comparisons and
    // is refused this way too.
    if (!(*v >= r.low && *v <= r.high) || (r.whole && *v != std::floor(*v))) out_of_range(word, where, r);
    return *v;
}

}  // namespace

ScriptedInput ScriptedInput::parse(std::istream& in, const std::string& source) {
    ScriptedInput input;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        std::string where = source + ":" + std::to_string(line);
        // Cut before the line is split, so a "#" starts a comment anywhere, even inside a reply's
        // text.
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        if (w.size() < 2) throw std::runtime_error(where + ": expected FRAME ACTION ...");
        // The range check has already made this a whole number from 0 to 1000000000, which fits a
        // 32-bit long.
        auto frame = static_cast<long>(number(w[0], where, frame_range));
        const std::string& action = w[1];
        // The count includes the frame and the action, so "5 tap 10 20" needs 4.
        auto need = [&](size_t n) {
            if (w.size() != n) throw std::runtime_error(where + ": wrong number of values for " + quoted_value(action));
        };
        // Quit is the starting kind, which is why the quit branch below only checks the number of
        // words.
        Entry e{Entry::Kind::quit};
        if (action == "down" || action == "up") {
            need(3);
            e.kind = action == "down" ? Entry::Kind::down : Entry::Kind::up;
            e.a = number(w[2], where, key_range);
        } else if (action == "tap" || action == "press" || action == "move") {
            need(4);
            e.kind = action == "tap" ? Entry::Kind::tap : action == "press" ? Entry::Kind::press : Entry::Kind::move;
            e.a = number(w[2], where, position_range);
            e.b = number(w[3], where, position_range);
        } else if (action == "release") {
            need(2);
            e.kind = Entry::Kind::release;
        } else if (action == "tilt") {
            need(3);
            e.kind = Entry::Kind::tilt;
            e.a = number(w[2], where, tilt_range);
        } else if (action == "orientation") {
            need(3);
            e.kind = Entry::Kind::orientation;
            if (w[2] == "portrait")
                e.orientation = Orientation::portrait;
            else if (w[2] == "landscape")
                e.orientation = Orientation::landscape;
            else if (w[2] == "upside-down")
                e.orientation = Orientation::upside_down;
            else
                throw std::runtime_error(where + ": unknown orientation " + quoted_value(w[2]));
        } else if (action == "reply") {
            // A reply is a rule for the scripted HTTP and not an input, so it skips the add at the
            // end of the loop and is fetched through replies().
            input.replies_.emplace_back(static_cast<long>(frame),
                                        ScriptedHttp::parse_rule({w.begin() + 2, w.end()}, where));
            continue;
        } else if (action == "focus-lost") {
            need(2);
            e.kind = Entry::Kind::focus_lost;
        } else if (action == "quit") {
            need(2);
        } else {
            throw std::runtime_error(where + ": unknown input " + quoted_value(action));
        }
        // Lines of the same frame keep their order in the file, while the frames themselves may
        // appear in any order.
        input.add(frame, e);
    }
    return input;
}

ScriptedInput ScriptedInput::load(const std::string& path) {
    // The path serves as the source name, so errors start with the path and the line number.
    std::istringstream in(read_file_or_throw(path, max_file, "input file"));
    return parse(in, path);
}

void ScriptedInput::poll(long frame, InputFrame& out) {
    bool release_after = false;  // a tap lets go once the frame has seen it held
    if (auto it = script_.find(frame); it != script_.end()) {
        for (const Entry& e : it->second) {
            // Has a meaning for down and up only, but is converted for every kind; the limits
            // parse puts on positions and tilts keep those within int as well.
            int key = static_cast<int>(e.a);
            switch (e.kind) {
                case Entry::Kind::down:
                    // insert tells whether the key was new, so a second down without an up between
                    // them reports no second press. In the same way, an up for a key that is not
                    // held reports nothing.
                    if (held_.insert(key).second) out.pressed.push_back(key);
                    break;
                case Entry::Kind::up:
                    if (held_.erase(key)) out.released.push_back(key);
                    break;
                case Entry::Kind::tap:
                case Entry::Kind::press:
                    out.taps.push_back({e.a, e.b});
                    out.pointer.pressed = true;
                    pointer_down_ = true;
                    pointer_x_ = e.a;
                    pointer_y_ = e.b;
                    release_after = release_after || e.kind == Entry::Kind::tap;
                    break;
                // Sets the position whether or not the pointer is down, and leaves it up if it was
                // up.
                case Entry::Kind::move:
                    pointer_x_ = e.a;
                    pointer_y_ = e.b;
                    break;
                case Entry::Kind::release: pointer_down_ = false; break;
                case Entry::Kind::tilt: tilt_ = e.a; break;
                case Entry::Kind::orientation: orientation_ = e.orientation; break;
                case Entry::Kind::focus_lost: out.focus_lost = true; break;
                case Entry::Kind::quit: out.quit = true; break;
            }
        }
    }
    // Built from the state and not from this frame's entries, so a key stays listed in each frame
    // until its up. The set yields the codes in ascending order.
    out.held.assign(held_.begin(), held_.end());
    out.pointer.held = pointer_down_;
    out.pointer.window_x = out.pointer.view_x = pointer_x_;
    out.pointer.window_y = out.pointer.view_y = pointer_y_;
    std::vector<PointerTap> touches;
    if (pointer_down_) touches.push_back({pointer_x_, pointer_y_});
    // Comes after out.held is assigned, as assigning it later would wipe out whatever the regions
    // had put in that list.
    regions_.apply(touches, out);
    // Let go only after the output and the regions have seen the pointer down: a tap in frame 10
    // is held in frame 10 and up in frame 11, unless that frame presses again.
    if (release_after) pointer_down_ = false;
    out.tilt = tilt_;
    out.orientation = orientation_;
}

}  // namespace qv
