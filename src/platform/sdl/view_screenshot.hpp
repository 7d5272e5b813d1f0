#pragma once
// F12's screenshot of the view: a PNG named after the moment it was taken
// ("quorvex-YYYYMMDD-HHMMSS.png", with "-2", "-3"... when that name is taken)
// in a directory that is made when missing.
#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <optional>

namespace qv {

// The path written, or empty when the directory or the file could not be made.
std::optional<std::filesystem::path> save_view_screenshot(SDL_Surface* view, const std::filesystem::path& dir,
                                                          std::time_t when);

}  // namespace qv
