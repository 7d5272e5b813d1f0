/*
 * Saves the view as a PNG under a local-time name, trying numbered names until one is unused.
 */
#include "view_screenshot.hpp"

#include <string>

#include "platform/common/sdl_image_library.hpp"

namespace qv {

std::optional<std::filesystem::path> save_view_screenshot(SDL_Surface* view, const std::filesystem::path& dir,
                                                          std::time_t when) {
    std::error_code ec;
    if (!view || dir.empty()) return std::nullopt;
    std::filesystem::create_directories(dir, ec);
    // This check decides, whatever create_directories() reported.
    if (!std::filesystem::is_directory(dir, ec)) return std::nullopt;
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "quorvex-%Y%m%d-%H%M%S", &local);
    constexpr int most_tries = 100;
    // The first try has no suffix, the second adds "-2", the last "-100"; if all are taken,
    // nothing is saved.
    for (int n = 1; n <= most_tries; ++n) {
        std::filesystem::path file = dir / (std::string(stamp) + (n > 1 ? "-" + std::to_string(n) : "") + ".png");
        if (std::filesystem::exists(file, ec)) continue;
        std::string why;
        const SdlImageLibrary* image = sdl_image(why);
        // A failed save ends the search, since another name is tried only when one is taken.
        if (!image || image->save_png_rw(view, SDL_RWFromFile(file.c_str(), "wb"), 1) != 0) return std::nullopt;
        return file;
    }
    return std::nullopt;
}

}  // namespace qv
