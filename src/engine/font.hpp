#pragma once
// Sprite fonts: a glyph strip sprite whose images are consecutive character codes.
#include <string>
#include <vector>

#include "sprites.hpp"

namespace qv {

using FontId = int;
constexpr FontId no_font = -1;

struct Font {
    SpriteId strip = no_sprite;
    int first_char = 32;
    bool proportional = true;
    int separation = 0;
    // Width of a character the strip has no glyph for (such as the space).
    int missing_width = 0;

    bool has_glyph(const Sprite& s, unsigned char c) const {
        return c >= first_char && c < first_char + s.image_count();
    }
    // Horizontal advance of one character, separation included.
    int advance(const Sprite& s, unsigned char c) const;
    int line_height(const Sprite& s) const { return s.height; }
    // Width of the widest line and the number of lines of a text.
    int text_width(const Sprite& s, const std::string& text) const;
};

}  // namespace qv
