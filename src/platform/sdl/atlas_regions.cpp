#include "platform/sdl/atlas_regions.hpp"

#include <algorithm>

namespace qv {

namespace {

SDL_Rect clipped(const SDL_Rect& r, int w, int h) {
    int left = std::max(0, r.x), top = std::max(0, r.y);
    int right = std::min(w, r.x + r.w), bottom = std::min(h, r.y + r.h);
    return {left, top, right - left, bottom - top};
}

}  // namespace

std::vector<SDL_Rect> atlas_regions(const SpriteSet& sprites, int atlas_width, int atlas_height) {
    std::vector<SDL_Rect> regions;
    for (std::size_t s = 0; s < sprites.size(); ++s) {
        const Sprite& sprite = sprites.get(static_cast<SpriteId>(s));
        if (sprite.picture != 0) continue;
        bool open = false;
        SDL_Rect run{};
        for (const RectI& f : sprite.frames) {
            // The next image on the same shelf, just past the previous one's border, joins its run.
            int gap = f.x - (run.x + run.w);
            if (open && f.y == run.y && f.h == run.h && gap >= 0 && gap <= atlas_run_gap) {
                run.w = f.x + f.w - run.x;
                continue;
            }
            if (open) regions.push_back(clipped(run, atlas_width, atlas_height));
            run = {f.x, f.y, f.w, f.h};
            open = true;
        }
        if (open) regions.push_back(clipped(run, atlas_width, atlas_height));
    }
    // Two sprites naming the same images share one region.
    std::vector<SDL_Rect> kept;
    for (const SDL_Rect& r : regions) {
        bool same = std::any_of(kept.begin(), kept.end(), [&](const SDL_Rect& k) {
            return k.x == r.x && k.y == r.y && k.w == r.w && k.h == r.h;
        });
        if (r.w > 0 && r.h > 0 && !same) kept.push_back(r);
    }
    return kept;
}

}  // namespace qv
