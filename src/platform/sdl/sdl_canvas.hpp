#pragma once
// The canvas on an SDL renderer. Every sprite is a rectangle of one atlas
// texture. A frame is drawn at 1:1 into a 480 x 854 view texture, which is
// then scaled (filtered) into the renderer's window or surface, letterboxed
// at the largest scale that fits. Scaling the finished view, rather than each
// sprite, keeps tiled pictures from showing seams at odd window sizes.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/platform.hpp"
#include "sdl_handles.hpp"

namespace qv {

class SdlCanvas : public Canvas {
public:
    // Loads the atlas PNG into a texture of `renderer`; throws when it cannot.
    SdlCanvas(SDL_Renderer* renderer, const std::string& atlas_path);

    void begin_frame() override;
    void blit(const Blit& b) override;
    // Puts the finished view on the renderer's own target; presenting it is
    // the window's business.
    void end_frame() override;
    // A texture of its own per picture; a picture that cannot be made is left
    // out, and blits naming it draw nothing.
    void add_picture(int picture, const PictureData& pixels) override;

private:
    // True when every pixel of the atlas rectangle is opaque: such a picture
    // is copied without blending, which costs far less on a software renderer.
    bool opaque(const SDL_Rect& r);

    SDL_Renderer* renderer_;
    SurfacePtr atlas_pixels_;
    TexturePtr atlas_;
    TexturePtr view_;
    std::unordered_map<std::uint64_t, bool> opaque_rects_;
    std::unordered_map<int, TexturePtr> pictures_;
};

}  // namespace qv
