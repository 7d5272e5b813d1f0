#pragma once
// `--replay FILE`: plays a replay headless and prints how it ended, so a
// player or an operator can check one by hand; `--save-replay FILE` keeps a
// headless run's replay.
#include <ostream>
#include <string>

#include "app/options.hpp"

namespace qv {

// Prints "score S fruit F frames N" and returns 0 when the run ends on the
// game-over screen; else says why on `err` and returns 1.
int play_replay_file(const Options& options, const char* argv0, std::ostream& out, std::ostream& err);

// Writes the replay's text; throws std::runtime_error when there is none or it cannot be written.
void save_replay_file(const std::string& path, const std::string& replay);

}  // namespace qv
