#include "platform/sdl/atlas_regions.hpp"

#include <algorithm>

namespace qv {

std::vector<SDL_Rect> atlas_regions(const SpriteSet& sprites, int atlas_width, int atlas_height) {
    std::vector<SDL_Rect> runs;
    for (std::size_t s = 0; s < sprites.size(); ++s) {
        const Sprite& sprite = sprites.get(static_cast<SpriteId>(s));
        if (sprite.picture != 0) continue;
        for (std::size_t i = 0; i < sprite.frames.size(); ++i) {
            const RectI& f = sprite.frames[i];
            // The next image on the same shelf, just past the previous one's border, joins its run.
            SDL_Rect* run = i > 0 ? &runs.back() : nullptr;
            int gap = run ? f.x - (run->x + run->w) : -1;
            const bool large = long{f.w} * long{f.h} >= own_region_pixels;
            if (run && !large && f.y == run->y && f.h == run->h && gap >= 0 && gap <= atlas_run_gap)
                run->w = f.x + f.w - run->x;
            else
                runs.push_back({f.x, f.y, f.w, f.h});
        }
    }
    // Clipped to the atlas; two sprites naming the same images share one region.
    const SDL_Rect atlas{0, 0, atlas_width, atlas_height};
    std::vector<SDL_Rect> regions;
    for (const SDL_Rect& r : runs) {
        SDL_Rect in;
        if (!SDL_IntersectRect(&r, &atlas, &in)) continue;
        bool known = std::any_of(regions.begin(), regions.end(), [&](const SDL_Rect& k) {
            return k.x == in.x && k.y == in.y && k.w == in.w && k.h == in.h;
        });
        if (!known) regions.push_back(in);
    }
    return regions;
}

}  // namespace qv
