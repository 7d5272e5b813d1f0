#include "sdl_canvas.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <SDL_image.h>

#include "view_fit.hpp"

namespace qv {
namespace {

// One blit as SDL_RenderCopyExF takes it.
struct SdlBlit {
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;  // clockwise degrees, as SDL turns
    SDL_FPoint centre{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
};

SdlBlit to_sdl_blit(const Blit& b) {
    SdlBlit s;
    s.src = {b.src.x, b.src.y, b.src.w, b.src.h};
    s.dst = {static_cast<float>(b.dst_x), static_cast<float>(b.dst_y), static_cast<float>(b.dst_w),
             static_cast<float>(b.dst_h)};
    // The game turns counter-clockwise on a y-down screen; SDL turns clockwise.
    s.angle = -b.angle;
    s.centre = {static_cast<float>(b.pivot_x), static_cast<float>(b.pivot_y)};
    s.flip = static_cast<SDL_RendererFlip>((b.flip_x ? SDL_FLIP_HORIZONTAL : 0) |
                                           (b.flip_y ? SDL_FLIP_VERTICAL : 0));
    // The game writes colours as 0xBBGGRR: red is the low byte.
    s.r = static_cast<Uint8>(b.colour & 0xFF);
    s.g = static_cast<Uint8>((b.colour >> 8) & 0xFF);
    s.b = static_cast<Uint8>((b.colour >> 16) & 0xFF);
    s.a = static_cast<Uint8>(std::lround(std::clamp(b.alpha, 0.0, 1.0) * 255));
    return s;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const std::string& atlas_path) : renderer_(renderer) {
    if (SDL_RenderSetLogicalSize(renderer_, view_width, view_height) != 0)
        throw std::runtime_error(std::string("cannot set the view size: ") + SDL_GetError());
    atlas_.reset(IMG_LoadTexture(renderer_, atlas_path.c_str()));
    if (!atlas_) throw std::runtime_error("cannot load the sprite atlas " + atlas_path + ": " + IMG_GetError());
    // Scaled sprites and a scaled view both look smoother filtered.
    SDL_SetTextureScaleMode(atlas_.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(atlas_.get(), SDL_BLENDMODE_BLEND);
}

void SdlCanvas::begin_frame() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlCanvas::blit(const Blit& b) {
    SdlBlit s = to_sdl_blit(b);
    SDL_SetTextureColorMod(atlas_.get(), s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(atlas_.get(), s.a);
    SDL_RenderCopyExF(renderer_, atlas_.get(), &s.src, &s.dst, s.angle, &s.centre, s.flip);
}

void SdlCanvas::end_frame() { SDL_RenderFlush(renderer_); }

}  // namespace qv
