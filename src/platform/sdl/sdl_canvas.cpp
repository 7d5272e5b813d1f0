#include "sdl_canvas.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <SDL_image.h>

#include "raw_atlas.hpp"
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
    // Filtered scaling is cheap on a GPU; on the processor it would cost as
    // much as drawing the frame, so a software renderer scales by nearest pixel.
    SDL_RendererInfo info;
    bool gpu = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED);
    SDL_SetTextureScaleMode(view_.get(), gpu ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(view_.get(), SDL_BLENDMODE_NONE);
    // The raw copy beside the PNG loads in a fraction of the time; the PNG serves without it.
    std::string raw = atlas_path.substr(0, atlas_path.rfind('.')) + ".rgba";
    atlas_pixels_.reset(read_raw_atlas(raw));
    if (!atlas_pixels_) {
        SurfacePtr loaded(IMG_Load(atlas_path.c_str()));
        if (!loaded) throw std::runtime_error("cannot load the sprite atlas " + atlas_path + ": " + IMG_GetError());
        atlas_pixels_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!atlas_pixels_) throw std::runtime_error("cannot read the sprite atlas " + atlas_path + ": " + SDL_GetError());
    atlas_.reset(SDL_CreateTextureFromSurface(renderer_, atlas_pixels_.get()));
    if (!atlas_) throw std::runtime_error("cannot load the sprite atlas " + atlas_path + ": " + SDL_GetError());
    // Sprites the game scales or turns look smoother filtered.
    SDL_SetTextureScaleMode(atlas_.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(atlas_.get(), SDL_BLENDMODE_BLEND);
}

void SdlCanvas::begin_frame() {
    SDL_SetRenderTarget(renderer_, view_.get());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

bool SdlCanvas::opaque(const SDL_Rect& r) {
    std::uint64_t key = (std::uint64_t(std::uint16_t(r.x)) << 48) | (std::uint64_t(std::uint16_t(r.y)) << 32) |
                        (std::uint64_t(std::uint16_t(r.w)) << 16) | std::uint16_t(r.h);
    auto [it, fresh] = opaque_rects_.try_emplace(key, false);
    if (!fresh) return it->second;
    const SDL_Surface* s = atlas_pixels_.get();
    if (r.x < 0 || r.y < 0 || r.x + r.w > s->w || r.y + r.h > s->h) return false;
    bool all = true;
    for (int y = r.y; y < r.y + r.h && all; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = r.x; x < r.x + r.w && all; ++x) all = row[x * 4 + 3] == 255;  // RGBA32: alpha is the 4th byte
    }
    return it->second = all;
}

void SdlCanvas::add_picture(int picture, const PictureData& pixels) {
    if (picture <= 0 || pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() != static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height))
        return;
    TexturePtr t(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width,
                                   pixels.height));
    if (!t || SDL_UpdateTexture(t.get(), nullptr, pixels.rgba.data(), pixels.width * 4) != 0) {
        SDL_Log("cannot make picture %d: %s", picture, SDL_GetError());
        return;
    }
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    pictures_[picture] = std::move(t);
}

void SdlCanvas::blit(const Blit& b) {
    SdlBlit s = to_sdl_blit(b);
    SDL_Texture* texture = atlas_.get();
    if (b.picture != 0) {
        auto it = pictures_.find(b.picture);
        if (it == pictures_.end()) return;
        texture = it->second.get();
    }
    SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(texture, s.a);
    bool plain = s.angle == 0 && s.flip == SDL_FLIP_NONE;
    // Only the atlas is checked for opaque rectangles; pictures always blend.
    if (b.picture == 0)
        SDL_SetTextureBlendMode(texture, plain && s.a == 255 && opaque(s.src) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Unturned, unflipped copies take the renderer's plain path.
    if (plain)
        SDL_RenderCopyF(renderer_, texture, &s.src, &s.dst);
    else
        SDL_RenderCopyExF(renderer_, texture, &s.src, &s.dst, s.angle, &s.centre, s.flip);
}

void SdlCanvas::end_frame() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the bars
    SDL_RenderCopy(renderer_, view_.get(), nullptr, nullptr);
    SDL_RenderFlush(renderer_);
}

}  // namespace qv
