#pragma once
// The atlas as the canvas draws from it: every region of the packed atlas
// becomes a texture of its own the first time a blit needs it, and is let go
// once no frame has drawn from it for a few seconds, so the memory held
// follows what the screen shows rather than every sprite of the game. Without
// the packed copy, the whole atlas PNG is one page, held throughout.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "atlas_opacity.hpp"
#include "packed_atlas.hpp"
#include "pixel_blend.hpp"
#include "pixel_runs.hpp"
#include "sdl_handles.hpp"

namespace qv {

class AtlasPages {
public:
    // A page no frame has drawn from for this many frames is let go.
    static constexpr std::uint64_t idle_frames = 180;

    // `software`: the renderer draws with the processor, which copies a page
    // with no see-through pixel fastest in the window's own XRGB format.
    AtlasPages(SDL_Renderer* renderer, bool software) : renderer_(renderer), software_(software) {}

    // Takes the packed atlas; false when it is missing or damaged. Nothing is decoded yet.
    bool open_packed(const std::string& path);
    // Takes the whole atlas's pixels as one page; false when its texture cannot be made.
    bool hold_whole(SDL_Surface* pixels);

    struct Found {
        SDL_Texture* texture = nullptr;  // null: no page holds the rectangle, or it could not be decoded
        SDL_Rect src{};                  // the rectangle within the page's texture
        bool opaque = false;             // every pixel of the rectangle is opaque
        // On a software renderer, a large page that is mostly clear: the boxes
        // (in the page's texture) that hold all its ink; null to draw it whole.
        const std::vector<SDL_Rect>* ink = nullptr;
        int page = -1;
        // On a software renderer, the texture's own pixels (a streaming
        // texture there is plain memory that stays put while it lives), which
        // the canvas copies itself; null pixels on a GPU.
        TextureMemory memory;
        const PixelRuns* runs = nullptr;  // with memory that has alpha: where it is not clear
    };
    // The page holding `atlas_rect`, decoded now if it is not held, and marked as drawn this frame.
    Found find(const SDL_Rect& atlas_rect);
    // On a software renderer, which would stretch a scaled picture again on
    // every frame: `found`'s rectangle scaled to w x h once, by the same SDL
    // filter and into the same pixels a scaled copy would blend, and kept
    // with its page (let go with it). Null on a GPU, which scales for free,
    // for a page the processor cannot read (the whole PNG), or when it cannot be made.
    struct Scaled {
        SDL_Texture* texture = nullptr;
        TextureMemory memory;
        const PixelRuns* runs = nullptr;
    };
    Scaled scaled(const Found& found, int w, int h);
    // Counts a frame; lets go of the pages idle for idle_frames.
    void next_frame();
    // Lets go of every page that can be decoded again (all but the whole PNG).
    void let_go_all();

    // Pixels held in page textures now.
    std::size_t held_pixels() const;

private:
    struct ScaledCopy {
        SDL_Rect src{};
        int w = 0, h = 0;
        TexturePtr texture;
        TextureMemory memory;
        PixelRuns runs;
    };
    struct Page {
        SDL_Rect rect{};  // in the atlas
        TexturePtr texture;
        TextureMemory memory;
        PixelRuns runs;
        AtlasOpacity opacity;       // while a texture the processor cannot read is held: which of its pixels are opaque
        std::vector<SDL_Rect> ink;  // see Found::ink; empty: drawn whole
        std::deque<ScaledCopy> scaled;  // a deque: what was handed out stays where it is as more are made
        std::uint64_t last_drawn = 0;
        bool broken = false;  // its block did not decode: never tried again
    };
    struct RectInfo {
        int page = -1;
        bool opaque = false;
    };
    int page_holding(const SDL_Rect& atlas_rect) const;  // -1: none
    bool load(std::size_t page);
    // A streaming texture of w x h on the software renderer, with its pixels at hand.
    TexturePtr streaming(Uint32 format, int w, int h, TextureMemory& memory) const;
    // Lets go of the pages last drawn before `frame`; the memory freed goes back to the system.
    void let_go_drawn_before(std::uint64_t frame);

    SDL_Renderer* renderer_;
    bool software_;
    std::optional<PackedAtlas> packed_;
    std::vector<Page> pages_;
    bool whole_ = false;  // one page from the PNG, never let go (nothing to decode it again from)
    std::uint64_t frame_ = 1;
    std::unordered_map<std::uint64_t, RectInfo> rects_;
};

}  // namespace qv
