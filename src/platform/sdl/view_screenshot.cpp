#include "view_screenshot.hpp"

#include <SDL_image.h>

#include <string>

namespace qv {

std::optional<std::filesystem::path> save_view_screenshot(SDL_Surface* view, const std::filesystem::path& dir,
                                                          std::time_t when) {
    std::error_code ec;
    if (!view || dir.empty()) return std::nullopt;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) return std::nullopt;
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "quorvex-%Y%m%d-%H%M%S", &local);
    constexpr int most_tries = 100;
    for (int n = 1; n <= most_tries; ++n) {
        std::filesystem::path file = dir / (std::string(stamp) + (n > 1 ? "-" + std::to_string(n) : "") + ".png");
        if (std::filesystem::exists(file, ec)) continue;
        if (IMG_SavePNG(view, file.c_str()) != 0) return std::nullopt;
        return file;
    }
    return std::nullopt;
}

}  // namespace qv
