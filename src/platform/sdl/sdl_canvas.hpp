#pragma once
// The canvas on an SDL renderer. Every sprite is a rectangle of an atlas
// page, a texture in the window's own byte order held while the screen draws
// from it. The 480 x 854 view is
// shown letterboxed at the largest scale that fits the renderer's output. At
// a scale of exactly 1 the frame is drawn straight onto the output; at any
// other scale it is drawn at 1:1 into a view texture in the output's format,
// then scaled (by whole pixels at a whole scale, smoothly otherwise): scaling
// the finished view, rather than each sprite, keeps tiled pictures from
// showing seams. Only what the frame does not paint over is cleared: the bars,
// and the view when its first picture does not cover it.
//
// On a software renderer, whose target keeps its pixels from frame to frame,
// a frame's blits are gathered and then drawn only where they differ from
// the last frame's (frame_damage.hpp): a screen at rest costs no drawing at
// all. A picture drawn scaled is scaled once and then copied at its size.
// There, drawn at 1:1 onto the window's own surface, the plain copies of the
// atlas (unturned, unflipped, at their size, neither tinted nor faded) are
// the canvas's own (pixel_blend.hpp), once SDL's blitter is found to round as
// they do; every other blit is SDL's.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "atlas_pages.hpp"
#include "engine/platform.hpp"
#include "frame_damage.hpp"
#include "sdl_handles.hpp"

namespace qv {

class SdlCanvas : public Canvas {
public:
    // Opens the atlas: the packed copy beside the PNG, whose pages are decoded
    // as they are first drawn, else the whole PNG at once; throws when neither can be read.
    // `output`: the surface a renderer made with SDL_CreateSoftwareRenderer
    // draws on (a window's renderer draws on the window's surface).
    SdlCanvas(SDL_Renderer* renderer, const std::string& atlas_path, SDL_Surface* output = nullptr);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    void begin_frame() override;
    void blit(const Blit& b) override;
    // Puts the finished view on the renderer's own target; presenting it is
    // the window's business.
    void end_frame() override;
    // A texture of its own per picture; a picture that cannot be made is left
    // out, and blits naming it draw nothing.
    void add_picture(int picture, const PictureData& pixels) override;
    // Lets go of every atlas page: the new room's first frame decodes what it draws.
    void room_started() override {
        pages_.let_go_all();
        redraw_all_ = true;
    }

    // Keeps a copy of the next finished view, taken before it is presented.
    void capture_next_frame() { capture_wanted_ = true; }
    // Shows what the frames drawn since the last present changed. On the
    // software path at 1:1 only their changed parts are sent to the window
    // (none when nothing changed); anything else shows the whole output.
    void present();
    // The copied view (480 x 854), once; null when none was asked for or taken.
    SurfacePtr take_capture() { return std::move(capture_); }

private:
    // A blit of this frame, resolved to its texture and waiting to be drawn.
    struct Queued {
        DrawnBlit drawn;
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};  // within the texture
        const std::vector<SDL_Rect>* ink = nullptr;
        bool atlas = false;  // from an atlas page, whose blend mode follows opaque_copy
        TextureMemory memory;
        const PixelRuns* runs = nullptr;
    };
    static int SDLCALL watch_window(void* canvas, SDL_Event* e);
    void load_atlas(const std::string& atlas_path);
    // Draws the queued blits that reach `area` (the whole view when it is empty), clipped to it.
    void draw_queued(const SDL_Rect& area);
    // Records what a frame drew for the next present: its parts, or all of the output.
    void note_shown(bool parts, const std::vector<SDL_Rect>& areas);
    // Draws a queued blit where it meets `area`, the part of the view being drawn.
    void draw(const Queued& q, const SDL_Rect& area);
    // Chooses where this frame is drawn, from the output's size now.
    void place_view();
    // Before the frame's first picture: clears the view unless that picture covers it.
    void paint_first(const Queued* first);
    // Before the renderer draws: clips it to the part being drawn. The
    // canvas's own copies cut themselves, so a part they alone draw costs
    // the renderer nothing.
    void clip_renderer();
    // Copies the parts of `src` inside the ink boxes to where they fall in `dst` (of the same size).
    void copy_inked(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, const std::vector<SDL_Rect>& ink,
                    const SDL_Rect& area);
    // Draws `src` of a queued blit's own pixels at `dst` (of the same size), cut to `area`, onto target_.
    void copy_own(const Queued& q, const SDL_Rect& src, const SDL_FRect& dst, const SDL_Rect& area);
    // The output's pixels when the canvas may copy into them itself this frame; none otherwise.
    PixelRows own_target();
    // The view pixels a mostly clear page drawn at its own size can change: its ink boxes, placed.
    static std::vector<SDL_Rect> inked_in_view(const SDL_Rect& src, const SDL_FRect& dst,
                                               const std::vector<SDL_Rect>& ink);
    // Paints the bars around the view and, when drawn apart, the scaled view.
    void finish_view();
    void capture_view();

    SDL_Renderer* renderer_;
    SDL_Surface* output_;
    bool software_;
    AtlasPages pages_;
    std::vector<Queued> queued_;
    std::vector<DrawnBlit> last_drawn_;  // what the target holds, when it holds a finished frame
    bool redraw_all_ = true;             // the target's pixels cannot be trusted: the next frame draws everything
    std::unordered_map<int, TexturePtr> pictures_;
    TexturePtr view_;       // made the first time the view is drawn apart from the output
    SDL_Rect view_rect_{};  // where the view shows on the output, in output pixels
    bool direct_ = true;    // drawn straight onto the output this frame
    // What the next present must send: the parts drawn, in output pixels, unless all of it.
    std::vector<SDL_Rect> to_show_;
    bool show_all_ = true;
    bool capture_wanted_ = false;
    SurfacePtr capture_;
    PixelRows target_;                 // this frame's output pixels for the canvas's own copies, if any
    bool renderer_drew_ = false;       // the renderer drew since its last flush: flushed before an own copy
    SDL_Rect part_{};                  // the part of the view being drawn; empty: all of it
    bool renderer_clipped_ = false;    // the renderer is clipped to it
    Uint32 blend_checked_format_ = 0;  // the output format blend_matches_sdl was last asked about
    bool own_blend_ = false;           // its answer
};

}  // namespace qv
