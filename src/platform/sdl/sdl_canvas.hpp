#pragma once
// The canvas on an SDL renderer: every sprite is a rectangle of one atlas
// texture, drawn into the 480 x 854 view that the renderer letterboxes into
// its window or surface.
#include <string>

#include "engine/platform.hpp"
#include "sdl_handles.hpp"

namespace qv {

class SdlCanvas : public Canvas {
public:
    // Loads the atlas PNG into a texture of `renderer`; throws when it cannot.
    SdlCanvas(SDL_Renderer* renderer, const std::string& atlas_path);

    void begin_frame() override;
    void blit(const Blit& b) override;
    // Hands the frame to the renderer; presenting it is the window's business.
    void end_frame() override;

private:
    SDL_Renderer* renderer_;
    TexturePtr atlas_;
};

}  // namespace qv
