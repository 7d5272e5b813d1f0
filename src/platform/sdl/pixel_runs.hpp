#pragma once
// A see-through picture's rows as runs of the pixels that are not clear,
// found once when its region is decoded, so that drawing it touches only
// those: a long stretch of opaque pixels is copied, the rest of a run (edges,
// shading, with a few clear or opaque pixels between) is blended, and clear
// pixels are skipped. A sprite is mostly clear around its shape, and the
// run's sprinkle layer is almost all clear; blending a clear pixel or
// copying an opaque one would leave the same pixel, so the result is what a
// blend of every pixel leaves, at a fraction of the pixels touched.
#include <cstdint>
#include <vector>

#include "pixel_blend.hpp"

namespace qv {

class PixelRuns {
public:
    PixelRuns() = default;
    // `pixels`: height rows of `pitch` bytes, 4 bytes a pixel, alpha the top byte.
    PixelRuns(const Uint8* pixels, int width, int height, int pitch);

    // Puts `src` (within the picture, whose pixels are `picture`) at `onto`,
    // the place of its top left pixel.
    void put(const TextureMemory& picture, const SDL_Rect& src, PixelRows onto) const;

    // Pixels blended and copied in all: how much of the picture is ever touched.
    long touched() const;
    // Whether every pixel of `r` lies in a copied stretch, so is opaque
    // (false too for an opaque rectangle narrower than a copied stretch,
    // which is then blended, to the same pixels). False for a rectangle reaching outside.
    bool all_opaque(const SDL_Rect& r) const;

private:
    struct Run {
        std::uint16_t x = 0, w = 0;
        bool copy = false;  // every pixel opaque: copied, not blended
    };
    // Adds row `y`'s runs: its stretches of pixels that are not clear.
    void add_row(const Uint8* row, int width);

    std::vector<Run> runs_;
    std::vector<std::uint32_t> row_first_;  // the index of each row's first run; one more for the end
};

}  // namespace qv
