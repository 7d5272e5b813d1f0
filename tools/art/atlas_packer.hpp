#pragma once
// Shelf packing of every sprite image into one atlas, with a transparent
// border of one pixel around each image so filtering never bleeds.
#include <vector>

#include "art_types.hpp"

namespace art {

struct Placement {
    int x = 0, y = 0;  // top-left of the image itself (inside its padding)
};

struct AtlasLayout {
    int width = 0, height = 0;
    // placements[s][i]: image i of sprite s
    std::vector<std::vector<Placement>> placements;
};

constexpr int atlas_padding = 1;
constexpr int atlas_max_size = 4096;

// Places the images of `sprites` in rows of at most `row_width` pixels.
// Throws std::runtime_error when the result would exceed atlas_max_size.
AtlasLayout pack_atlas(const SpriteList& sprites, int row_width);

// Composes the atlas picture from the layout.
Image compose_atlas(const SpriteList& sprites, const AtlasLayout& layout);

}  // namespace art
