#pragma once
// A canvas with no window: SDL's software renderer draws into a 480 x 854
// RGBA surface through the same SdlCanvas as the window does, so a saved PNG
// shows exactly what the player would see. Needs no display.
#include <cstdint>
#include <memory>
#include <string>

#include "sdl_canvas.hpp"

namespace qv {

class OffscreenCanvas : public Canvas {
public:
    // Throws when the surface, the renderer or the atlas cannot be made.
    explicit OffscreenCanvas(const std::string& atlas_path);

    void begin_frame() override { canvas_->begin_frame(); }
    void blit(const Blit& b) override { canvas_->blit(b); }
    void end_frame() override { canvas_->end_frame(); }
    void add_picture(int picture, const PictureData& pixels) override { canvas_->add_picture(picture, pixels); }
    void room_started() override { canvas_->room_started(); }

    // Saves the last finished frame. On failure gives false, and the reason
    // in `error` when given; nothing is logged.
    bool save_png(const std::string& path, std::string* error = nullptr);
    // 0xRRGGBBAA of one view pixel of the last finished frame.
    std::uint32_t pixel(int x, int y) const;

private:
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<SdlCanvas> canvas_;
};

}  // namespace qv
