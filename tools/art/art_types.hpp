#pragma once
// The builder's vocabulary: colours, boxes and the sprites it hands to the
// packer and the manifest writer.
#include <string>
#include <utility>
#include <vector>

#include "canvas.hpp"

namespace art {

// Collision box in the sprite's own pixels; right and bottom are exclusive.
// All zero (the default) means the sprite never collides (decorations,
// effects, HUD).
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct SpriteArt {
    std::string name;
    int width = 0, height = 0;
    int origin_x = 0, origin_y = 0;
    Box bbox;
    std::vector<Image> images;                // every image is width x height
    std::vector<std::pair<int, int>> glyphs;  // font strips only: inked columns [l, r)
};

using SpriteList = std::vector<SpriteArt>;

// A sprite whose collision box covers the whole picture.
inline Box full_box(int w, int h) { return {0, 0, w, h}; }

// A sprite with its size, origin and collision box, before its images are drawn.
inline SpriteArt sprite_shape(std::string name, int w, int h, int ox, int oy, Box bbox = {}) {
    SpriteArt s;
    s.name = std::move(name);
    s.width = w;
    s.height = h;
    s.origin_x = ox;
    s.origin_y = oy;
    s.bbox = bbox;
    return s;
}

}  // namespace art
