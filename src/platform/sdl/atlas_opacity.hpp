#pragma once
// Which atlas pixels are fully opaque, one bit each, kept after the pixels
// themselves have gone into a texture the processor can no longer read: a
// picture with no see-through pixel is copied without blending, which costs
// far less on a software renderer.
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace qv {

class AtlasOpacity {
public:
    AtlasOpacity() = default;
    // `pixels`: height rows of `pitch` bytes, 4 bytes a pixel, alpha at `alpha_byte`.
    AtlasOpacity(const void* pixels, int width, int height, int pitch, int alpha_byte);

    // False for a rectangle reaching outside the atlas.
    bool all_opaque(const SDL_Rect& r) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint64_t> bits_;  // row-major, words_per_row_ words a row
    int words_per_row_ = 0;
};

}  // namespace qv
