#pragma once
// Reading the settings: the shipped defaults, then the user's settings file
// over them, key by key. Both are INI text:
//   [online]  server (empty: the score server bundled with the game), access_code
//   [links]   package, publisher, twitter, facebook, store_web, share
// A value that does not have its key's form is refused with one line on
// `warnings` and the value before it stays; an absent or unreadable user file
// changes nothing.
#include <filesystem>
#include <ostream>
#include <string>

#include "core/settings.hpp"

namespace qv {

inline constexpr const char* settings_file_name = "settings.ini";

// The one settings file of the desktop, shared by the online settings and the
// audio ones: $XDG_CONFIG_HOME/quorvex/settings.ini, else
// $HOME/.config/quorvex/settings.ini; a relative XDG_CONFIG_HOME is ignored.
// Empty without either.
std::filesystem::path default_settings_file();

// Applies the file's values over `settings`; returns false when the file could not be read.
bool apply_settings_file(const std::filesystem::path& file, Settings& settings, std::ostream& warnings);

// Applies an INI text (the file's contents) over `settings`; `source` names it in warnings.
void apply_settings_text(const std::string& text, const std::string& source, Settings& settings,
                         std::ostream& warnings);

// An address of the form the settings take: http:// or https://, a host, an
// optional port (1 to 65535) and path, no spaces, quotes, control characters
// or fragment.
bool valid_web_address(const std::string& address);
// The access code: 1 to 64 letters and digits, so it needs no escaping in a query.
bool valid_access_code(const std::string& code);

}  // namespace qv
