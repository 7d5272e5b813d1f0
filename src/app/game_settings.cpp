/*
 * Fills one Settings in layers, each overriding the one before. The shipped file must be readable,
 * while a user's file that cannot be applied does not stop the launch.
 */
#include "app/game_settings.hpp"

#include <filesystem>
#include <stdexcept>

#include "app/settings_file.hpp"
#include "engine/quoted_value.hpp"

namespace qv {

Settings load_game_settings(const std::string& asset_dir, bool read_user_file, const Options& o,
                            std::ostream& warnings) {
    Settings s;
    std::filesystem::path shipped = std::filesystem::path(asset_dir) / settings_file_name;
    if (!apply_settings_file(shipped, s, warnings)) throw std::runtime_error("cannot read " + shipped.string());
    if (std::filesystem::path user = default_settings_file(); read_user_file && !user.empty())
        apply_settings_file(user, s, warnings);
    // Trailing slashes are dropped before the check, down to one character at the least. The error
    // quotes the address as it was typed.
    if (!o.server.empty()) {
        std::string server = o.server;
        while (server.size() > 1 && server.back() == '/') server.pop_back();
        if (!valid_web_address(server))
            throw std::runtime_error("--server needs an http:// or https:// address, its port from 1 to 65535, got " +
                                     quoted_value(o.server));
        s.server = server;
    }
    // Assigned even when the flag is absent, so the flag alone decides and a value from the files
    // does not survive.
    s.offline = o.offline;
    return s;
}

}  // namespace qv
