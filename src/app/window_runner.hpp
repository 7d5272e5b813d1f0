#pragma once
// The game in its desktop window.
#include <ostream>

#include "app/options.hpp"

namespace qv {

int run_window(const Options& options, const char* argv0, std::ostream& err);

}  // namespace qv
