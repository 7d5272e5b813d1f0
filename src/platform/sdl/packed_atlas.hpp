#pragma once
// The atlas as the game keeps it for a fast start and a small footprint: cut
// into regions (each a run of one sprite's images), each packed on its own
// as one block, so a screen decodes only the regions it draws.
//
// Layout, numbers as 32-bit little-endian: an 8-byte mark; the atlas's width,
// height and region count; per region its x, y, width, height and packed
// length (its top bit set when the region has no see-through pixel, the next
// when its block is zstd rather than LZ4); then the blocks in region order. A
// block holds the region's pixels row by row in SDL_PIXELFORMAT_BGRA32 byte
// order (B, G, R, A), the order the window's own XRGB pixels use, so they
// decode straight into the texture the renderer draws from. The build writes
// it beside atlas.png. The regions with see-through pixels are packed with
// zstd, a quarter smaller than LZ4 and about twice as slow to decode; the
// opaque backdrops, dithered gradients that zstd would decode three to five
// times slower for every screen's first frame, stay LZ4.
// Opened from its file, only the header and the table are held: a region's
// block is read from the file when it is decoded, so a screen holds none of
// the others' bytes.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv {

inline constexpr Uint32 packed_atlas_format = SDL_PIXELFORMAT_BGRA32;

// Packs the regions of a surface of any format; false when it cannot be
// converted or written, or a region reaches outside it.
bool write_packed_atlas(const std::string& path, SDL_Surface* surface, const std::vector<SDL_Rect>& regions);

class PackedAtlas {
public:
    // Empty when the file is missing, unreadable, or its header is not one
    // this build could decode (mark, sizes, regions outside the atlas, block
    // lengths that do not add up or could not hold their pixels); nothing of
    // the pixels' size is allocated before that.
    static std::optional<PackedAtlas> open(const std::string& path);
    // The same from the file's bytes, all of which it keeps.
    static std::optional<PackedAtlas> parse(std::string bytes);

    int width() const { return static_cast<int>(width_); }
    int height() const { return static_cast<int>(height_); }
    const std::vector<SDL_Rect>& regions() const { return regions_; }
    // Region `i` has no see-through pixel (false for a region past the last).
    bool opaque(std::size_t i) const { return i < opaque_.size() && opaque_[i]; }
    // Decodes region `i` into `pixels` (its height rows of `pitch` bytes,
    // pitch >= its width x 4). False when the block is damaged, cannot be
    // read (the file shrank since), or does not decode to exactly the region's pixels.
    bool decode_region(std::size_t i, void* pixels, int pitch) const;

private:
    struct File;
    // Reads the header and the table from `head` (at least both) of a file of `size` bytes.
    static std::optional<PackedAtlas> read_table(const std::string& head, std::size_t size);
    // Block `i`'s bytes: from the kept bytes, else read from the file into `read`.
    const char* block(std::size_t i, std::string& read) const;

    std::uint32_t width_ = 0, height_ = 0;
    std::vector<SDL_Rect> regions_;
    std::vector<bool> opaque_;
    std::vector<bool> zstd_;             // each region's block is zstd, else LZ4
    std::vector<std::size_t> block_at_;  // where each region's block starts in the file; one more for its end
    std::string packed_;                 // the whole file, when parsed from its bytes
    std::shared_ptr<const File> file_;   // else the file, open for reading
};

}  // namespace qv
