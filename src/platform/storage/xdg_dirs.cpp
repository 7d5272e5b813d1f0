/*
 * Picks a base directory from the environment, trying the named variable first and then HOME,
 * without looking at the disk.
 */
#include "platform/storage/xdg_dirs.hpp"

#include <cstdlib>

namespace qv {

namespace {

// The environment variable as an absolute path, or empty.
std::filesystem::path absolute_env(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, and a path must not be built from null.
    if (value == nullptr) return {};
    std::filesystem::path p(value);
    return p.is_absolute() ? p : std::filesystem::path{};
}

}  // namespace

std::filesystem::path xdg_base_dir(const char* variable, const char* under_home) {
    std::filesystem::path base = absolute_env(variable);
    if (!base.empty()) return base;
    std::filesystem::path home = absolute_env("HOME");
    return home.empty() ? std::filesystem::path{} : home / under_home;
}

}  // namespace qv
