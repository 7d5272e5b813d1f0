/*
 * Opens a font through FreeType, wraps it for Cairo, and measures and draws text with it.
 * Measuring and drawing both go through select inside a save and restore pair, so extents are
 * taken with the same font settings the glyphs are drawn with, and the caller's own settings come
 * back afterwards. Centring measures first, then passes the outlined drawing a shifted start
 * point.
 */
#include "font_face.hpp"

#include <algorithm>
#include <stdexcept>

namespace art {

FontFace::FontFace(const std::string& path) {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("cannot start FreeType");
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
        // The destructor does not run when a constructor throws, so the library has to be released
        // by hand here.
        FT_Done_FreeType(library_);
        throw std::runtime_error("cannot open font " + path);
    }
    cairo_face_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
}

FontFace::~FontFace() {
    // Teardown runs in reverse of construction: the Cairo face refers to the FreeType face, which
    // in turn belongs to the library.
    cairo_font_face_destroy(cairo_face_);
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

void FontFace::select(cairo_t* cr, double size) const {
    cairo_set_font_face(cr, cairo_face_);
    cairo_set_font_size(cr, size);
    // Fixed hinting and antialiasing so every run rasterises the same way.
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, opts);
    cairo_font_options_destroy(opts);
}

cairo_text_extents_t measure_text(cairo_t* cr, const FontFace& face, const std::string& text, double size) {
    cairo_save(cr);
    face.select(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    return ext;
}

void draw_outlined_text(cairo_t* cr, const FontFace& face, const std::string& text, double x, double y,
                        const TextStyle& style) {
    cairo_save(cr);
    face.select(cr, style.size);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    cairo_move_to(cr, x + style.shadow_dx, y + style.shadow_dy);
    cairo_text_path(cr, text.c_str());
    set_color(cr, with_alpha(ink, 0.45));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, style.outline * 2);
    cairo_stroke(cr);

    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    set_color(cr, ink);
    cairo_set_line_width(cr, style.outline * 2);
    cairo_stroke_preserve(cr);
    set_color(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void draw_centred_text(cairo_t* cr, const FontFace& face, const std::string& text, double cx, double cy,
                       double max_width, const TextStyle& style) {
    cairo_text_extents_t ext = measure_text(cr, face, text, style.size);
    // Ink 300 wide with a max_width of 150 gives 0.5; narrower text stays at 1. The floor of 1.0
    // avoids dividing by zero for text without ink, such as a space.
    double squeeze = std::min(1.0, max_width / std::max(1.0, ext.width));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, squeeze, 1);
    // Cancels the bearing, then steps back half the ink: a bearing of 2 and width of 40 start at
    // -22, so the ink spans -20 to 20.
    draw_outlined_text(cr, face, text, -ext.x_bearing - ext.width / 2, -ext.y_bearing - ext.height / 2, style);
    cairo_restore(cr);
}

}  // namespace art
