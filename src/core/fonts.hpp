#pragma once
// The game's two sprite fonts, made from their glyph strips: the number font
// (digits from '0', the ';' glyph a plus sign) and the text font (from '!').
#include "core/sprite_ids.hpp"
#include "engine/font.hpp"

namespace qv {

inline Font number_font(const SpriteIds& s) {
    Font f;
    f.strip = s.spr_number_font;
    f.first_char = 48;
    f.separation = 2;
    return f;
}

inline Font text_font(const SpriteIds& s) {
    Font f;
    f.strip = s.spr_text_font;
    f.first_char = 33;
    f.separation = 0;
    f.missing_width = 10;  // the strip has no space glyph; a space advances this far
    return f;
}

}  // namespace qv
