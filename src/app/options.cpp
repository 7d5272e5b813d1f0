/*
 * Turns the command line into an Options, or into a message and an exit code for the caller to act
 * on. CLI11 writes most values straight into the result, while the seed, the frame count, the type
 * list and the screenshots go to local strings first. Once parsing succeeds these are converted by
 * stricter helpers, and then flags that exclude or need one another are checked. A refused
 * argument returns at once without options and with code 2, so only the first problem is reported;
 * help and version return code 0.
 */
#include "app/options.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>

#include "engine/quoted_value.hpp"
#include "quorvex_version.hpp"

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
    // from_chars stops quietly at the first character that is not a digit, so the end must be
    // checked too: "12x" reads as 12 but leaves ptr on the x and is refused. A number too large
    // for the type, such as 2^64, comes back as an error in ec.
    if (ec != std::errc() || ptr != end || v < low || v > high) return std::nullopt;
    return v;
}

// Cuts a list at its commas and drops empty items: "a,,b," gives "a" and "b", and an empty text
// gives an empty list.
std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    // Equality is let in so that the last item, which has no comma after it, is handled by the
    // same steps; setting start past that end then stops the loop.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        if (comma > start) out.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

// Every flag's help names its default, so --help is the whole story.
std::string with_default(const std::string& text, const std::string& fallback) {
    return text + " [default: " + fallback + "]";
}

}  // namespace

ParseResult parse_options(int argc, const char* const* argv) {
    Options o;
    CLI::App app{"Quorvex: steer a bouncing fruit up an endless climb."};
    const std::string version = std::string("quorvex ") + quorvex_version;
    app.set_version_flag("--version", version, "Print the version and exit");
    app.set_help_flag("-h,--help", "Print this help, every flag with its default, and exit");
    // These are taken as text so that whole_number() decides what counts as a number and the error
    // can quote what was typed. CLI11 keeps references to them, so they must outlive the parse()
    // call.
    std::string seed, frames;
    std::string trace_types;
    std::vector<std::string> shots;
    app.add_flag("--headless", o.headless,
                 with_default("Run without a window or audio device, as fast as possible", "off: a window"));
    auto* seed_opt = app.add_option(
        "--seed", seed,
        with_default("Seed of the random generator (fixes every clock seeding)", "from the clock; headless: 1"));
    auto* frames_opt =
        app.add_option("--frames", frames, with_default("Stop after this many frames (headless)", "600"));
    app.add_option("--room", o.room, with_default("Start in this room", "the start room"));
    app.add_option("--room-file", o.room_file, with_default("Start in a room read from this room file", "none"));
    app.add_option("--input", o.input, with_default("Timed inputs, one a line (headless)", "none"));
    app.add_option("--trace", o.trace, with_default("Write a JSON Lines trace of every frame (headless)", "none"));
    app.add_option("--trace-types", trace_types,
                   with_default("Trace only these types and their descendants (a,b,c)", "every type"));
    app.add_option("--screenshot", shots, with_default("FRAME:PATH - save that frame as PNG (repeatable)", "none"));
    app.add_option(
        "--data-dir", o.data_dir,
        with_default("Directory of the save file", "$XDG_DATA_HOME/quorvex; headless: a fresh temporary directory"));
    app.add_option("--assets", o.asset_dir,
                   with_default("Directory of the built assets",
                                "$QUORVEX_ASSETS, else beside the binary, else the installed or build tree's"));
    // The default is read from the field before parsing, so the help follows the initial value in
    // Options. A value outside 10 to 480 fails inside parse() and is reported like any other parse
    // error.
    app.add_option(
           "--fps", o.fps,
           with_default("Logic frames per second (window, and headless with --realtime)", std::to_string(o.fps)))
        ->check(CLI::Range(10, 480));
    app.add_flag("--fullscreen", o.fullscreen, with_default("Start in fullscreen (window)", "off"));
    app.add_flag("--log-first-frame", o.log_first_frame,
                 with_default("Print how long after launch the first frame showed (window)", "off"));
    app.add_option("--server", o.server,
                   with_default("The score server for this launch (http:// or https://)", "the settings file's"));
    app.add_flag("--offline", o.offline, with_default("Send nothing: every request fails at once", "off"));
    app.add_flag("--embedded-server", o.embedded_server,
                 with_default("Headless: start the bundled score server and talk to it for real", "off"));
    app.add_flag("--realtime", o.realtime,
                 with_default("Headless: run the frames at --fps, as the window does", "off: as fast as it can"));
    app.add_option("--replay", o.replay,
                   with_default("Headless: play this replay and print its final score and fruit", "none"));
    app.add_option(
        "--save-replay", o.save_replay,
        with_default("Headless: write the replay of the last run that reached the game-over screen", "none"));
    // An argument that matches no flag becomes a parse error rather than being skipped.
    app.allow_extras(false);
    // CLI11 signals help and version by throwing, and both types derive from ParseError. Their
    // handlers must stay ahead of the general one, or --help would end with code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, app.help()};
    } catch (const CLI::CallForVersion&) {
        return {std::nullopt, 0, version};
    } catch (const CLI::ParseError& e) {
        // The message may hold a whole argument the user gave.
        return {std::nullopt, 2, "quorvex: " + quoted_value(e.what())};
    }
    // Asking count() rather than testing for empty text tells a missing flag from one given an
    // empty value. A missing --seed leaves the field empty, so the caller can choose its own seed.
    if (seed_opt->count()) {
        o.seed = whole_number(seed, 0, std::numeric_limits<unsigned long long>::max());
        if (!o.seed)
            return {std::nullopt, 2,
                    "quorvex: --seed must be a whole number from 0 to 2^64-1, got '" + quoted_value(seed) + "'"};
    }
    if (frames_opt->count()) {
        // Zero is refused here, though a screenshot may name frame 0. The cap of 1000000000 also
        // lets the cast to long below fit where long has 32 bits.
        auto n = whole_number(frames, 1, max_frames);
        if (!n)
            return {std::nullopt, 2,
                    "quorvex: --frames must be a whole number from 1 to " + std::to_string(max_frames) + ", got '" +
                        quoted_value(frames) + "'"};
        o.frames = static_cast<long>(*n);
    }
    o.trace_types = split(trace_types);
    if (!o.room.empty() && !o.room_file.empty())
        return {std::nullopt, 2, "quorvex: --room and --room-file cannot be used together"};
    for (const auto& s : shots) {
        auto colon = s.find(':');
        std::optional<unsigned long long> frame;
        // Only the first colon divides the text, so a path may hold more of them: "10:a:b.png" is
        // frame 10 and path "a:b.png". A missing colon, an empty path as in "10:" or a bad number
        // all leave frame empty and share one error.
        if (colon != std::string::npos && colon + 1 < s.size()) frame = whole_number(s.substr(0, colon), 0, max_frames);
        if (!frame) return {std::nullopt, 2, "quorvex: --screenshot needs FRAME:PATH, got " + quoted_value(s)};
        o.screenshots.push_back({static_cast<long>(*frame), s.substr(colon + 1)});
    }
    // Each of the three choices counts as 0 or 1, so a sum above 1 means at least two were given;
    // none at all is fine.
    if (int(!o.server.empty()) + int(o.offline) + int(o.embedded_server) > 1)
        return {std::nullopt, 2, "quorvex: choose one of --server, --offline and --embedded-server"};
    if (!o.headless &&
        (!o.input.empty() || !o.trace.empty() || !o.screenshots.empty() || !o.replay.empty() || !o.save_replay.empty()))
        return {std::nullopt, 2, "quorvex: --input, --trace, --screenshot, --replay and --save-replay need --headless"};
    return {o, 0, {}};
}

}  // namespace qv
