#pragma once
// The user's pictures directory, as the XDG user directories name it: the
// XDG_PICTURES_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs (else
// $HOME/.config/user-dirs.dirs), which is either "$HOME/..." or an absolute
// path in double quotes. Without such a line, or with one that is neither,
// the home directory serves, as for xdg-user-dir.
#include <filesystem>
#include <string>
#include <string_view>

namespace qv {

// From the text of a user-dirs.dirs file and the home directory; empty when
// the text names no usable pictures directory.
std::filesystem::path pictures_dir_from(std::string_view user_dirs, const std::string& home);

// From the environment and the file; empty without a home directory.
std::filesystem::path pictures_dir();

}  // namespace qv
