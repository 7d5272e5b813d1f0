#pragma once
// A font file opened with FreeType and handed to Cairo, and the game's text
// look: white glyphs with a dark outline and a small drop shadow.
#include <cairo-ft.h>

#include <string>

#include "canvas.hpp"

namespace art {

class FontFace {
public:
    explicit FontFace(const std::string& path);  // throws std::runtime_error on an unreadable font
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Selects this face at `size` pixels on `cr`.
    void select(cairo_t* cr, double size) const;

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    cairo_font_face_t* cairo_face_ = nullptr;
};

struct TextStyle {
    double size = 24;
    double outline = 2;  // dark border outside the glyph edge
    double shadow_dx = 1.5, shadow_dy = 2;
    Rgba fill = hex(0xffffff);
};

// Ink extents of `text` with `face` at `size`.
cairo_text_extents_t measure_text(cairo_t* cr, const FontFace& face, const std::string& text, double size);

// Draws `text` with its baseline starting at (x, y) in the game's text look.
void draw_outlined_text(cairo_t* cr, const FontFace& face, const std::string& text, double x, double y,
                        const TextStyle& style);

// Draws `text` centred on (cx, cy) by its ink box, squeezed horizontally if
// it would be wider than `max_width`.
void draw_centred_text(cairo_t* cr, const FontFace& face, const std::string& text, double cx, double cy,
                       double max_width, const TextStyle& style);

}  // namespace art
