#pragma once
// The headless runner: the game with recording backends, scripted input, the
// trace and offscreen screenshots, as fast as it can go.
#include <ostream>

#include "app/options.hpp"

namespace qv {

// Runs the game as the options say. Returns the process exit code; any error is
// one line on `err` and a non-zero code, with nothing written to the save file.
int run_headless(const Options& options, const char* argv0, std::ostream& err);

}  // namespace qv
