#include "offscreen_canvas.hpp"

#include <cstring>
#include <stdexcept>

#include <SDL_image.h>

#include "view_fit.hpp"

namespace qv {

OffscreenCanvas::OffscreenCanvas(const std::string& atlas_path) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, view_width, view_height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface_) throw std::runtime_error(std::string("cannot make the offscreen surface: ") + SDL_GetError());
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) throw std::runtime_error(std::string("cannot make the software renderer: ") + SDL_GetError());
    canvas_ = std::make_unique<SdlCanvas>(renderer_.get(), atlas_path);
}

bool OffscreenCanvas::save_png(const std::string& path) {
    if (IMG_SavePNG(surface_.get(), path.c_str()) == 0) return true;
    SDL_Log("cannot save the screenshot %s: %s", path.c_str(), IMG_GetError());
    return false;
}

std::uint32_t OffscreenCanvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 raw;
    std::memcpy(&raw, row + x * 4, sizeof raw);
    Uint8 r, g, b, a;
    SDL_GetRGBA(raw, surface_->format, &r, &g, &b, &a);
    return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a;
}

}  // namespace qv
