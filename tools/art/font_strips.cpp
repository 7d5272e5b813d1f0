// The number and text fonts: strips of fixed-size glyph images rendered from
// the font files, one character code per image, all on one baseline.
#include <algorithm>
#include <string>

#include "builders.hpp"
#include "font_face.hpp"

namespace art {

namespace {

struct StripLayout {
    const char* name;
    int cell_w, cell_h;
    // The widest and tallest a glyph's ink may be, outline and shadow
    // included; 0 lets it fill the cell.
    int ink_w, ink_h;
    double outline;
    int first_char, count;
    // The number font shows a plus sign in the place of ';', so score
    // pop-ups can write ";500" and read "+500".
    bool plus_for_semicolon;
};

// The HUD shows a five-digit purse left-aligned at 70 and a seven-digit score
// centred at 250 on one row: digits about 19 pixels apart keep the two apart
// by a clear gap, so the number font is condensed and a little shorter than
// its cell. The text font's line height sets the leaderboard's rows (three
// lines to a 93-pixel row).
constexpr StripLayout number_strip{"spr_number_font", 32, 40, 18, 34, 2.5, '0', 12, true};
constexpr StripLayout text_strip{"spr_text_font", 26, 31, 0, 0, 2.0, '!', 94, false};
constexpr int inked_alpha = 8;  // fainter antialiasing fringe does not count as ink

std::string glyph_text(const StripLayout& strip, int code) {
    return strip.plus_for_semicolon && code == ';' ? "+" : std::string(1, static_cast<char>(code));
}

std::pair<int, int> inked_columns(const Image& img) {
    int left = img.width(), right = 0;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (img.alpha_at(x, y) >= inked_alpha) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                break;
            }
    return left < right ? std::pair{left, right} : std::pair{0, 0};
}

SpriteArt render_strip(const FontFace& face, const StripLayout& strip) {
    Image scratch(1, 1);
    Pen probe(scratch);
    constexpr double probe_size = 100;
    double ascent = 0, descent = 0;
    for (int i = 0; i < strip.count; ++i) {
        cairo_text_extents_t e = measure_text(probe, face, glyph_text(strip, strip.first_char + i), probe_size);
        ascent = std::max(ascent, -e.y_bearing);
        descent = std::max(descent, e.y_bearing + e.height);
    }

    TextStyle style;
    style.outline = strip.outline;
    const double pad = strip.outline + 1;
    const double room_h =
        strip.ink_h > 0 ? strip.ink_h - 2 * strip.outline - style.shadow_dy : strip.cell_h - 2 * pad - style.shadow_dy;
    style.size = probe_size * room_h / (ascent + descent);
    // The ink band sits in the middle of the cell, so text centred on a line
    // is centred by its ink.
    const double top = (strip.cell_h - room_h - style.shadow_dy) / 2;
    const double baseline = top + ascent * style.size / probe_size;
    const double room_w =
        strip.ink_w > 0 ? strip.ink_w - 2 * strip.outline - style.shadow_dx : strip.cell_w - 2 * pad - style.shadow_dx;

    SpriteArt s;
    s.name = strip.name;
    s.width = strip.cell_w;
    s.height = strip.cell_h;
    s.bbox = full_box(strip.cell_w, strip.cell_h);
    for (int i = 0; i < strip.count; ++i) {
        const std::string text = glyph_text(strip, strip.first_char + i);
        cairo_text_extents_t e = measure_text(probe, face, text, style.size);
        // Wide glyphs (W, M, @) are narrowed to fit their cell rather than clipped.
        double squeeze = std::min(1.0, room_w / std::max(1.0, e.width));
        Image img(strip.cell_w, strip.cell_h);
        {
            Pen pen(img);
            cairo_translate(pen, (strip.cell_w - style.shadow_dx) / 2.0, 0);
            cairo_scale(pen, squeeze, 1);
            draw_outlined_text(pen, face, text, -e.x_bearing - e.width / 2, baseline, style);
        }
        s.glyphs.push_back(inked_columns(img));
        s.images.push_back(std::move(img));
    }
    return s;
}

}  // namespace

void add_font_sprites(SpriteList& out, const FontFace& number_face, const FontFace& text_face) {
    out.push_back(render_strip(number_face, number_strip));
    out.push_back(render_strip(text_face, text_strip));
}

}  // namespace art
