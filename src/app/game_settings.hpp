#pragma once
// The settings of a launch: the shipped file in the assets, then (in the
// window) the user's settings file, then the flags.
#include <ostream>
#include <string>

#include "app/options.hpp"
#include "core/settings.hpp"

namespace qv {

// Throws std::runtime_error naming the shipped file when it cannot be read, or
// the --server value when it is not a web address. Refused values of the
// user's file are reported on `warnings`.
Settings load_game_settings(const std::string& asset_dir, bool read_user_file, const Options& options,
                            std::ostream& warnings);

}  // namespace qv
