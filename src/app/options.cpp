#include "app/options.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>

namespace qv {

namespace {

// A whole decimal number from `low` to `high`, digits only: no sign, no
// spaces, no exponent, nothing that wraps around.
std::optional<unsigned long long> whole_number(const std::string& text, unsigned long long low,
                                               unsigned long long high) {
    unsigned long long v = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || v < low || v > high) return std::nullopt;
    return v;
}

std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        if (comma > start) out.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

}  // namespace

ParseResult parse_options(int argc, const char* const* argv) {
    Options o;
    CLI::App app{"Quorvex: steer a bouncing fruit up an endless climb."};
    app.set_version_flag("--version", "quorvex 0.1");
    std::string seed, frames;
    std::string trace_types;
    std::vector<std::string> shots;
    app.add_flag("--headless", o.headless, "Run without a window or audio device, as fast as possible");
    auto* seed_opt = app.add_option("--seed", seed, "Seed of the random generator (fixes every clock seeding)");
    auto* frames_opt = app.add_option("--frames", frames, "Stop after this many frames");
    app.add_option("--room", o.room, "Start in this room");
    app.add_option("--room-file", o.room_file, "Start in a room read from this room file");
    app.add_option("--input", o.input, "Timed inputs, one a line (headless)");
    app.add_option("--trace", o.trace, "Write a JSON Lines trace of every frame (headless)");
    app.add_option("--trace-types", trace_types, "Trace only these types and their descendants (a,b,c)");
    app.add_option("--screenshot", shots, "FRAME:PATH - save that frame as PNG (repeatable)");
    app.add_option("--data-dir", o.data_dir, "Directory of the save file");
    app.add_option("--assets", o.asset_dir, "Directory of the built assets");
    app.add_option("--fps", o.fps, "Logic frames per second (window)")->check(CLI::Range(10, 480));
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (window)");
    app.add_flag("--log-first-frame", o.log_first_frame, "Print how long after launch the first frame showed (window)");
    app.allow_extras(false);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, app.help()};
    } catch (const CLI::CallForVersion&) {
        return {std::nullopt, 0, "quorvex 0.1"};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, 2, std::string("quorvex: ") + e.what()};
    }
    if (seed_opt->count()) {
        o.seed = whole_number(seed, 0, std::numeric_limits<unsigned long long>::max());
        if (!o.seed) return {std::nullopt, 2, "quorvex: --seed must be a whole number from 0 to 2^64-1, got '" + seed + "'"};
    }
    if (frames_opt->count()) {
        auto n = whole_number(frames, 1, max_frames);
        if (!n) return {std::nullopt, 2, "quorvex: --frames must be a whole number from 1 to " + std::to_string(max_frames) + ", got '" + frames + "'"};
        o.frames = static_cast<long>(*n);
    }
    o.trace_types = split(trace_types);
    if (!o.room.empty() && !o.room_file.empty())
        return {std::nullopt, 2, "quorvex: --room and --room-file cannot be used together"};
    for (const auto& s : shots) {
        auto colon = s.find(':');
        std::optional<unsigned long long> frame;
        if (colon != std::string::npos && colon + 1 < s.size()) frame = whole_number(s.substr(0, colon), 0, max_frames);
        if (!frame) return {std::nullopt, 2, "quorvex: --screenshot needs FRAME:PATH, got " + s};
        o.screenshots.push_back({static_cast<long>(*frame), s.substr(colon + 1)});
    }
    if (!o.headless && (!o.input.empty() || !o.trace.empty() || !o.screenshots.empty()))
        return {std::nullopt, 2, "quorvex: --input, --trace and --screenshot need --headless"};
    return {o, 0, {}};
}

}  // namespace qv
