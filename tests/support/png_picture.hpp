#pragma once
// A PNG file's pixels, for tests that judge a screenshot by what it shows.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace qv::testing {

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB
    std::uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y * w + x)]; }
};

// Empty (0 x 0) when the file cannot be read as a picture.
inline Picture load_png(const std::filesystem::path& path) {
    Picture p;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const auto* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p.rgb.push_back((std::uint32_t{px[0]} << 16) | (std::uint32_t{px[1]} << 8) | px[2]);
        }
    SDL_FreeSurface(s);
    return p;
}

}  // namespace qv::testing
