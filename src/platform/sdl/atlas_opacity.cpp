/*
 * Reduces a picture's alpha to one bit a pixel in the constructor, so that all_opaque can answer
 * for a rectangle later without the pixels.
 */
#include "atlas_opacity.hpp"

namespace qv {

AtlasOpacity::AtlasOpacity(const void* pixels, int width, int height, int pitch, int alpha_byte)
    : width_(width), height_(height), words_per_row_((width + 63) / 64) {
    // Sized here rather than in the initialiser list: bits_ is declared before words_per_row_ and
    // would be initialised first.
    bits_.assign(static_cast<std::size_t>(words_per_row_) * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch;
        std::uint64_t* out = &bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(words_per_row_)];
        // Only alpha 255 sets a bit; pixel 70 is bit 6 of word 1.
        for (int x = 0; x < width; ++x)
            if (row[x * 4 + alpha_byte] == 255) out[x / 64] |= std::uint64_t{1} << (x % 64);
    }
}

bool AtlasOpacity::all_opaque(const SDL_Rect& r) const {
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > width_ || r.y + r.h > height_) return false;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const std::uint64_t* row = &bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(words_per_row_)];
        for (int x = r.x; x < r.x + r.w; ++x)
            if (!(row[x / 64] >> (x % 64) & 1)) return false;
    }
    return true;
}

}  // namespace qv
