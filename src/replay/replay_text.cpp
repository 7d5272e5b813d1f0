/*
 * Writes a replay as text and reads it back strictly. The reader walks one view, `rest`, from
 * which each helper cuts the line it consumes, so the order of the calls is the order the header
 * must have. Profile lines may be absent, the other header lines may not, and what remains after
 * the frame count is input. The first failed check throws ReplayError, so a caller never receives
 * a half-read replay.
 */
#include "replay/replay_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <sstream>

#include "platform/storage/ini_text.hpp"
#include "replay/profile_fields.hpp"

namespace qv {

namespace {

constexpr std::string_view first_line = "# quorvex replay";
// What a player can do; everything else an input file may hold is refused.
constexpr std::array<std::string_view, 9> player_inputs{"down",    "up",   "tap",         "press",     "move",
                                                        "release", "tilt", "orientation", "focus-lost"};

// Only spaces separate words, and runs of them count as one: "0  down 39" gives three words. A tab
// or carriage return stays inside its word. The words are views into the line, so the text behind
// it must outlive them.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> w;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t from = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > from) w.push_back(line.substr(from, i - from));
    }
    return w;
}

// The number must fill the whole word: "12x" stops early and is refused, as are an empty word, a
// leading plus and a value too large for T. For an unsigned T a minus sign is refused too.
template <class T>
T whole(std::string_view word, T low, T high, const char* what) {
    T v{};
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc{} || end != word.data() + word.size() || v < low || v > high)
        throw ReplayError(std::string("malformed ") + what);
    return v;
}

// Splits off the next line; false at the end of the text.
bool next_line(std::string_view& rest, std::string_view& line) {
    // A final line break does not produce an extra empty line: "a\n" yields "a" and then false. A
    // blank line in the middle yields true with an empty line.
    if (rest.empty()) return false;
    std::size_t end = rest.find('\n');
    line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return true;
}

// The header line "# KEY VALUE...", its words after the key.
std::vector<std::string_view> header(std::string_view& rest, std::string_view key) {
    std::string_view line;
    if (!next_line(rest, line)) throw ReplayError("truncated header");
    auto w = words_of(line);
    if (w.size() < 3 || w[0] != "#" || w[1] != key) throw ReplayError("malformed header: expected " + std::string(key));
    return {w.begin() + 2, w.end()};
}

}  // namespace

std::string write_replay(const Replay& r) {
    std::ostringstream out;
    out << first_line << "\n# logic " << r.logic << "\n# room " << r.room << "\n# seed " << r.seed << "\n# control "
        << (r.touch_control ? "touch" : "tilt") << '\n';
    for (const auto& [name, value] : r.profile) out << "# profile " << name << ' ' << format_real(value) << '\n';
    out << "# frames " << r.frames << '\n' << r.inputs;
    return out.str();
}

Replay parse_replay(std::string_view text) {
    if (text.size() > max_replay_text) throw ReplayError("too large");
    std::string_view rest = text, line;
    if (!next_line(rest, line) || line != first_line) throw ReplayError("not a replay");
    Replay r;
    // Reads the next header line, which must carry this key and exactly one value.
    auto one = [&](std::string_view key) {
        auto w = header(rest, key);
        if (w.size() != 1) throw ReplayError("malformed header: " + std::string(key));
        return w[0];
    };
    r.logic = whole<int>(one("logic"), 0, 1 << 30, "logic version");
    std::string_view room = one("room");
    if (room.size() > 64 || !std::all_of(room.begin(), room.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        }))
        throw ReplayError("malformed room");
    r.room = room;
    r.seed = whole<std::uint64_t>(one("seed"), 0, UINT64_MAX, "seed");
    std::string_view control = one("control");
    if (control != "tilt" && control != "touch") throw ReplayError("malformed control mode");
    r.touch_control = control == "touch";
    for (;;) {
        // The number of profile lines is not stated, so the first line of another shape is put
        // back for the frame count to read. A profile line with a missing or extra word also lands
        // there and is refused as a malformed header.
        std::string_view before = rest;
        auto w = words_of(next_line(rest, line) ? line : std::string_view{});
        if (w.size() != 4 || w[0] != "#" || w[1] != "profile") {
            rest = before;
            break;
        }
        const ProfileField* f = find_profile_field(w[2]);
        if (!f) throw ReplayError("unknown profile value");
        if (std::any_of(r.profile.begin(), r.profile.end(), [&](const auto& p) { return p.first == w[2]; }))
            throw ReplayError("profile value given twice");
        std::optional<double> v = parse_real(w[3]);
        // The round trip through long long drops any fraction: 1.5 comes back as 1, differs and is
        // refused, while 3 passes.
        if (!v || *v < f->low || *v > f->high || *v != static_cast<double>(static_cast<long long>(*v)))
            throw ReplayError("profile value out of range");
        r.profile.emplace_back(std::string(w[2]), *v);
    }
    // Read with a limit far above the cap so that 216001 gets the message about the cap instead of
    // being called malformed. Once under the cap it fits a long of 32 bits.
    long long frames = whole<long long>(one("frames"), 1, 1LL << 60, "frame count");
    if (frames > max_replay_frames) throw ReplayError("longer than the frame cap");
    r.frames = static_cast<long>(frames);
    // The inputs: only a player's, only inside the run. Their values are
    // checked by the input reader when the run is played.
    r.inputs.reserve(rest.size());
    while (next_line(rest, line)) {
        auto w = words_of(line);
        if (w.empty()) continue;
        if (w.size() < 2 || std::find(player_inputs.begin(), player_inputs.end(), w[1]) == player_inputs.end())
            throw ReplayError("not a player's input");
        long long frame = whole<long long>(w[0], 0, 1LL << 60, "input frame");
        // Frames count from 0, so a run of 100 frames takes inputs for 0 to 99.
        if (frame >= r.frames) throw ReplayError("inputs after the end");
        // Blank lines are dropped and each kept line gets its own line break, even a last one that
        // came without.
        r.inputs.append(line).push_back('\n');
    }
    return r;
}

}  // namespace qv
