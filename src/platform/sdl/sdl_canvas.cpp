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
    // A picture drawn unturned at its own size lands on whole pixels: filtered
    // between two pixels it would blur (text most of all) and pick up the
    // atlas's neighbouring pictures along its edges.
    if (b.angle == 0 && b.dst_w == b.src.w && b.dst_h == b.src.h) {
        s.dst.x = std::round(s.dst.x);
        s.dst.y = std::round(s.dst.y);
    }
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
    // The renderer's own target shows the view letterboxed at the largest scale that fits.
    if (SDL_RenderSetLogicalSize(renderer_, view_width, view_height) != 0)
        throw std::runtime_error(std::string("cannot set the view size: ") + SDL_GetError());
    view_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, view_width, view_height));
    if (!view_) throw std::runtime_error(std::string("cannot make the view texture: ") + SDL_GetError());
    SDL_SetTextureScaleMode(view_.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(view_.get(), SDL_BLENDMODE_NONE);
    atlas_.reset(IMG_LoadTexture(renderer_, atlas_path.c_str()));
    if (!atlas_) throw std::runtime_error("cannot load the sprite atlas " + atlas_path + ": " + IMG_GetError());
    // Sprites the game scales or turns look smoother filtered.
    SDL_SetTextureScaleMode(atlas_.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(atlas_.get(), SDL_BLENDMODE_BLEND);
}

void SdlCanvas::begin_frame() {
    SDL_SetRenderTarget(renderer_, view_.get());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlCanvas::blit(const Blit& b) {
    SdlBlit s = to_sdl_blit(b);
    SDL_SetTextureColorMod(atlas_.get(), s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(atlas_.get(), s.a);
    SDL_RenderCopyExF(renderer_, atlas_.get(), &s.src, &s.dst, s.angle, &s.centre, s.flip);
}

void SdlCanvas::end_frame() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the bars
    SDL_RenderCopy(renderer_, view_.get(), nullptr, nullptr);
    SDL_RenderFlush(renderer_);
}

}  // namespace qv
