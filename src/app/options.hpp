#pragma once
// The command line of the quorvex binary.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

// The longest headless run, in frames: over six months of play at 60 fps.
inline constexpr long max_frames = 1000000000;

struct Screenshot {
    long frame = 0;
    std::string path;
};

struct Options {
    bool headless = false;
    std::optional<unsigned long long> seed;
    std::optional<long> frames;  // headless: stop after this many frames
    std::string room;            // start in this room
    std::string room_file;       // start in a room read from this file
    std::string input;           // scripted input (headless)
    std::string trace;           // JSON Lines trace (headless)
    std::vector<std::string> trace_types;
    std::vector<Screenshot> screenshots;
    std::string data_dir;  // where the save file lives; empty: the user's data directory
    std::string asset_dir;
    int fps = 60;
    bool fullscreen = false;
    bool log_first_frame = false;  // window: say how long after launch the first frame showed
    std::string server;            // the score server for this launch; headless: talk to it for real
    bool offline = false;          // send nothing at all
    bool embedded_server = false;  // headless: start the bundled score server and talk to it for real
    bool realtime = false;         // headless: run the frames at --fps, as the window does
    std::string replay;            // headless: play this replay and print its final score and fruit
    std::string save_replay;       // headless: write the replay of the last run that ended on the game-over screen
};

struct ParseResult {
    std::optional<Options> options;  // empty: exit with `exit_code`
    int exit_code = 0;
    std::string message;  // help text or a one-line error
};

ParseResult parse_options(int argc, const char* const* argv);

}  // namespace qv
