/*
 * Plays a replay file to its end for the command line, and writes a finished run's replay text to
 * disk. Playing goes through reading, unpacking if needed, parsing and simulating; an exception at
 * any of these steps becomes one line on the error stream and code 1. Saving throws instead and
 * leaves the report to its caller.
 */
#include "app/replay_tool.hpp"

#include <fstream>
#include <stdexcept>

#include "base/safe_file.hpp"
#include "replay/replay_compression.hpp"
#include "replay/replay_player.hpp"

namespace qv {

int play_replay_file(const Options& o, const char* argv0, std::ostream& out, std::ostream& err) {
    try {
        std::string bytes = read_file_or_throw(o.replay, max_replay_text, "replay");
        // A replay as the game sends it is packed; as --save-replay writes it, plain text.
        if (!bytes.starts_with("# quorvex replay")) {
            // The same limit is passed for the unpacked text as for the file itself, since a small
            // packed file can expand greatly.
            auto text = unpack_replay(bytes, max_replay_text);
            if (!text) throw ReplayError("not a replay");
            bytes = std::move(*text);
        }
        Replay replay = parse_replay(bytes);
        ReplayOutcome r = ReplayPlayer(find_asset_dir(o.asset_dir, argv0)).play(replay);
        if (!r.game_over) {
            err << "quorvex: " << o.replay << ": " << r.why << " (score " << r.score << ", " << r.frames_played
                << " frames)\n";
            return 1;
        }
        out << "score " << r.score << " fruit " << r.fruit << " frames " << r.frames_played << '\n';
        return 0;
    } catch (const std::exception& e) {
        err << "quorvex: " << o.replay << ": " << e.what() << '\n';
        return 1;
    }
}

void save_replay_file(const std::string& path, const std::string& replay) {
    if (replay.empty())
        throw std::runtime_error("no run reached the game-over screen, so there is no replay for " + path);
    std::ofstream f(path, std::ios::binary);
    f << replay;
    // A failed open or write leaves the stream in a failed state, so this one test after the flush
    // covers them all.
    if (!f.flush()) throw std::runtime_error("cannot write the replay " + path);
}

}  // namespace qv
