#include "platform/headless/scripted_input.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qv {

namespace {

double number(const std::string& word, const std::string& where) {
    double v = 0;
    auto [end, err] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (err != std::errc() || end != word.data() + word.size() || !std::isfinite(v))
        throw std::runtime_error(where + ": not a number: " + word);
    return v;
}

}  // namespace

ScriptedInput ScriptedInput::parse(std::istream& in, const std::string& source) {
    ScriptedInput input;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        std::string where = source + ":" + std::to_string(line);
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        if (w.size() < 2) throw std::runtime_error(where + ": expected FRAME ACTION ...");
        double frame = number(w[0], where);
        if (frame < 0 || frame != std::floor(frame)) throw std::runtime_error(where + ": bad frame " + w[0]);
        const std::string& action = w[1];
        auto need = [&](size_t n) {
            if (w.size() != n) throw std::runtime_error(where + ": wrong number of values for " + action);
        };
        Entry e{Entry::Kind::quit};
        if (action == "down" || action == "up") {
            need(3);
            e.kind = action == "down" ? Entry::Kind::down : Entry::Kind::up;
            e.a = number(w[2], where);
        } else if (action == "tap") {
            need(4);
            e.kind = Entry::Kind::tap;
            e.a = number(w[2], where);
            e.b = number(w[3], where);
        } else if (action == "tilt") {
            need(3);
            e.kind = Entry::Kind::tilt;
            e.a = number(w[2], where);
        } else if (action == "orientation") {
            need(3);
            e.kind = Entry::Kind::orientation;
            if (w[2] == "portrait") e.orientation = Orientation::portrait;
            else if (w[2] == "landscape") e.orientation = Orientation::landscape;
            else if (w[2] == "upside-down") e.orientation = Orientation::upside_down;
            else throw std::runtime_error(where + ": unknown orientation " + w[2]);
        } else if (action == "quit") {
            need(2);
        } else {
            throw std::runtime_error(where + ": unknown input " + action);
        }
        input.add(static_cast<long>(frame), e);
    }
    return input;
}

ScriptedInput ScriptedInput::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read input file " + path);
    return parse(in, path);
}

void ScriptedInput::poll(long frame, InputFrame& out) {
    if (auto it = script_.find(frame); it != script_.end()) {
        for (const Entry& e : it->second) {
            int key = static_cast<int>(e.a);
            switch (e.kind) {
                case Entry::Kind::down:
                    if (held_.insert(key).second) out.pressed.push_back(key);
                    break;
                case Entry::Kind::up:
                    if (held_.erase(key)) out.released.push_back(key);
                    break;
                case Entry::Kind::tap: out.taps.push_back({e.a, e.b}); break;
                case Entry::Kind::tilt: tilt_ = e.a; break;
                case Entry::Kind::orientation: orientation_ = e.orientation; break;
                case Entry::Kind::quit: out.quit = true; break;
            }
        }
    }
    out.held.assign(held_.begin(), held_.end());
    out.tilt = tilt_;
    out.orientation = orientation_;
}

}  // namespace qv
