#pragma once
// The server's settings from its command line and environment.
#include <string>
#include <variant>
#include <vector>

#include "http/server_settings.hpp"

namespace qv::server {

// What the command line asks for: settings to run with, or a message to print
// and the exit status to leave with (help, or an error).
struct CliExit {
    int status;
    std::string message;
};

// The banner the server shows when given none: the picture the game's build draws,
// in the build tree, or installed beside the program (<prefix>/share/quorvex-server/banner).
inline constexpr const char* shipped_banner_dir = QUORVEX_SHIPPED_BANNER_DIR;
inline constexpr const char* installed_banner_subdir = "share/quorvex-server/banner";

// `environment` looks a variable up (getenv in the program; a table in tests).
std::variant<Settings, CliExit> settings_from_command_line(const std::vector<std::string>& args,
                                                           const char* (*environment)(const char*));

}  // namespace qv::server
