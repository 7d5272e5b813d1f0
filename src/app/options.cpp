#include "app/options.hpp"

#include <CLI/CLI.hpp>

namespace qv {

namespace {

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
    unsigned long long seed = 0;
    long frames = 0;
    std::string trace_types;
    std::vector<std::string> shots;
    app.add_flag("--headless", o.headless, "Run without a window or audio device, as fast as possible");
    auto* seed_opt = app.add_option("--seed", seed, "Seed of the random generator (fixes every clock seeding)");
    auto* frames_opt = app.add_option("--frames", frames, "Stop after this many frames")->check(CLI::PositiveNumber);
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
    app.add_option("--server", o.server, "The score server for this launch (http:// or https://)");
    app.add_flag("--offline", o.offline, "Send nothing: every request fails at once");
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
    if (seed_opt->count()) o.seed = seed;
    if (frames_opt->count()) o.frames = frames;
    o.trace_types = split(trace_types);
    if (!o.room.empty() && !o.room_file.empty())
        return {std::nullopt, 2, "quorvex: --room and --room-file cannot be used together"};
    for (const auto& s : shots) {
        auto colon = s.find(':');
        long frame = -1;
        try {
            size_t used = 0;
            if (colon != std::string::npos) frame = std::stol(s.substr(0, colon), &used);
            if (colon == std::string::npos || used != colon || frame < 0 || colon + 1 >= s.size())
                throw std::invalid_argument(s);
        } catch (const std::exception&) {
            return {std::nullopt, 2, "quorvex: --screenshot needs FRAME:PATH, got " + s};
        }
        o.screenshots.push_back({frame, s.substr(colon + 1)});
    }
    if (!o.server.empty() && o.offline)
        return {std::nullopt, 2, "quorvex: --server and --offline cannot be used together"};
    if (!o.headless && (!o.input.empty() || !o.trace.empty() || !o.screenshots.empty()))
        return {std::nullopt, 2, "quorvex: --input, --trace and --screenshot need --headless"};
    return {o, 0, {}};
}

}  // namespace qv
