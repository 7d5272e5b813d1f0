#pragma once
// The XDG base directories the game keeps its files under.
#include <filesystem>

namespace qv {

// $VARIABLE when it holds an absolute path, else $HOME/`under_home` when HOME
// is absolute, else empty: a relative value is ignored, as the XDG base
// directory rules ask.
std::filesystem::path xdg_base_dir(const char* variable, const char* under_home);

}  // namespace qv
