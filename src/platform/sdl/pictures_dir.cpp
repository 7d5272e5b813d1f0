/*
 * Scans shell-style text for one assignment and turns its value into a path. pictures_dir works
 * out from the environment where the file lies, reads it and passes its text to pictures_dir_from,
 * which works on the text alone. There each line is trimmed, matched against the key and unquoted
 * before its value is judged.
 */
#include "pictures_dir.hpp"

#include <cstdlib>
#include <optional>

#include "platform/storage/durable_file.hpp"

namespace qv {
namespace {

constexpr std::size_t largest_user_dirs = 64 * 1024;

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The quoted value of one line, with \" \\ \$ and \` unescaped as the shell would.
std::optional<std::string> quoted(std::string_view v) {
    if (v.size() < 2 || v.front() != '"' || v.back() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        // The bound keeps the closing quote from being taken as the escaped character.
        if (v[i] == '\\' && i + 2 < v.size())
            ++i;
        else if (v[i] == '"')
            return std::nullopt;
        out.push_back(v[i]);
    }
    return out;
}

}  // namespace

std::filesystem::path pictures_dir_from(std::string_view user_dirs, const std::string& home) {
    std::filesystem::path found;
    while (!user_dirs.empty()) {
        // A last line without a newline gives npos, and the rest of the text is then taken whole.
        std::size_t end = user_dirs.find('\n');
        std::string_view line = trimmed(user_dirs.substr(0, end));
        user_dirs.remove_prefix(end == std::string_view::npos ? user_dirs.size() : end + 1);
        constexpr std::string_view key = "XDG_PICTURES_DIR=";
        if (line.substr(0, key.size()) != key) continue;
        std::optional<std::string> value = quoted(line.substr(key.size()));
        // A malformed line is passed over, leaving an earlier usable value standing.
        if (!value) continue;
        // The later line wins, as when the file is sourced by a shell.
        if (value->rfind("$HOME/", 0) == 0 && !home.empty())
            found = std::filesystem::path(home) / value->substr(6);
        else if (!value->empty() && value->front() == '/')
            found = *value;
    }
    return found.lexically_normal();
}

std::filesystem::path pictures_dir() {
    const char* home_env = std::getenv("HOME");
    std::string home = home_env ? home_env : "";
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty or relative XDG_CONFIG_HOME is ignored. With HOME empty as well, base is the
    // relative .config, which the check below refuses, so nothing is read from the working
    // directory.
    std::filesystem::path base = config && std::filesystem::path(config).is_absolute()
                                     ? std::filesystem::path(config)
                                     : std::filesystem::path(home) / ".config";
    if (base.is_absolute()) {
        FileContents f = read_file_capped(base / "user-dirs.dirs", largest_user_dirs);
        if (f.status == ReadStatus::ok)
            if (auto dir = pictures_dir_from(f.bytes, home); !dir.empty()) return dir;
    }
    return home.empty() ? std::filesystem::path{} : std::filesystem::path(home);
}

}  // namespace qv
