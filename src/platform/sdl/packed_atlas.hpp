#pragma once
// The atlas as the game keeps it for a fast start: an 8-byte mark, width,
// height and the packed length as 32-bit little-endian numbers, then one LZ4
// block of width x height pixels in SDL_PIXELFORMAT_BGRA32 byte order (B, G,
// R, A), the order the window's own XRGB pixels use, so the pixels decode
// straight into the texture the renderer draws from and blend into the window
// without a conversion. The build writes it beside atlas.png; LZ4 decodes it
// several times faster than the PNG while keeping it about as small.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

namespace qv {

inline constexpr Uint32 packed_atlas_format = SDL_PIXELFORMAT_BGRA32;

// Packs a surface of any format; false when it cannot be converted or written.
bool write_packed_atlas(const std::string& path, SDL_Surface* surface);

class PackedAtlas {
public:
    // Empty when the file is missing, unreadable, or its header is not one
    // this build could decode (mark, sizes, a packed length that could not
    // hold the pixels); nothing of the pixels' size is allocated before that.
    static std::optional<PackedAtlas> open(const std::string& path);

    int width() const { return static_cast<int>(width_); }
    int height() const { return static_cast<int>(height_); }
    // Decodes into `pixels` (height rows of `pitch` bytes, pitch >= width x 4).
    // False when the block is damaged or does not decode to exactly the pixels.
    bool decode_into(void* pixels, int pitch) const;

private:
    std::uint32_t width_ = 0, height_ = 0;
    std::string packed_;
};

}  // namespace qv
