#include "fruit_looks.hpp"

#include <cmath>
#include <numbers>

#include "rng.hpp"

namespace art {

void fill_shaded(cairo_t* cr, double lx, double ly, double radius, Rgba lit, Rgba base, Rgba shade) {
    cairo_pattern_t* p = cairo_pattern_create_radial(lx, ly, 0, lx, ly, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, lit.r, lit.g, lit.b, lit.a);
    cairo_pattern_add_color_stop_rgba(p, 0.5, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 1, shade.r, shade.g, shade.b, shade.a);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

namespace {

constexpr double top_line = 2.4;  // outlines of stems and leaves, a little thinner than the body's

// A pointed leaf from (x, y), `len` long, turned by `deg` (0 points right).
void leaf(cairo_t* cr, double x, double y, double len, double width, double deg, Rgba colour) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, deg * std::numbers::pi / 180);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -width, len * 0.75, -width, len, 0);
    cairo_curve_to(cr, len * 0.75, width, len * 0.3, width, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    fill_vertical(cr, y - width, y + width, lighter(colour, 0.25), darker(colour, 0.15));
    stroke_ink(cr, top_line);
    // the middle vein
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, deg * std::numbers::pi / 180);
    cairo_move_to(cr, len * 0.15, 0);
    cairo_line_to(cr, len * 0.8, 0);
    cairo_restore(cr);
    stroke_ink(cr, 1.2, with_alpha(darker(colour, 0.45), 0.8));
}

// A short brown stem from (x, y) up to (x + dx, y - len).
void stalk(cairo_t* cr, double x, double y, double dx, double len) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x, y - len * 0.5, x + dx * 0.4, y - len * 0.8, x + dx, y - len);
    cairo_set_line_width(cr, 6);
    set_color(cr, ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    set_color(cr, hex(0x8a5a32));
    cairo_stroke(cr);
}

// ---- apple: red, round with a dip on top, stalk and one leaf
void apple_path(cairo_t* cr) {
    cairo_move_to(cr, 32, 14);
    cairo_curve_to(cr, 38, 8, 52, 7, 55, 20);
    cairo_curve_to(cr, 58, 32, 57, 46, 50, 55);
    cairo_curve_to(cr, 45, 61, 38, 62, 32, 59.5);
    cairo_curve_to(cr, 26, 62, 19, 61, 14, 55);
    cairo_curve_to(cr, 7, 46, 6, 32, 9, 20);
    cairo_curve_to(cr, 12, 7, 26, 8, 32, 14);
    cairo_close_path(cr);
}
void apple_paint(cairo_t* cr) { fill_shaded(cr, 22, 22, 44, hex(0xff7f70), hex(0xe8262e), hex(0x9a0e22)); }
void apple_top(cairo_t* cr) {
    stalk(cr, 32, 15, 3, 11);
    leaf(cr, 34, 9, 15, 5, -25, hex(0x5cc43c));
}

// ---- lemon: yellow oval with a nub at each end
void lemon_path(cairo_t* cr) {
    cairo_move_to(cr, 32, 7);
    cairo_curve_to(cr, 35, 7.5, 37, 10, 40, 11);
    cairo_curve_to(cr, 52, 14, 56.5, 25, 56.5, 35);
    cairo_curve_to(cr, 56.5, 46, 51, 56, 40, 59);
    cairo_curve_to(cr, 37, 60, 35, 62, 32, 62);
    cairo_curve_to(cr, 29, 62, 27, 60, 24, 59);
    cairo_curve_to(cr, 13, 56, 7.5, 46, 7.5, 35);
    cairo_curve_to(cr, 7.5, 25, 12, 14, 24, 11);
    cairo_curve_to(cr, 27, 10, 29, 7.5, 32, 7);
    cairo_close_path(cr);
}
void lemon_paint(cairo_t* cr) {
    fill_shaded(cr, 23, 22, 44, hex(0xfff7a8), hex(0xffdc3a), hex(0xe0a012));
    // tiny peel pores
    Rng rng(0x1e301);
    set_color(cr, hex(0xd9a010, 0.35));
    for (int i = 0; i < 34; ++i) {
        ellipse_path(cr, rng.uniform(10, 54), rng.uniform(12, 60), 0.8, 0.8);
        cairo_fill(cr);
    }
}
void lemon_top(cairo_t* cr) { leaf(cr, 30, 9.5, 12, 4.2, -162, hex(0x62c440)); }

// ---- strawberry: wide shoulders, pointed bottom, seeds, green calyx
void strawberry_path(cairo_t* cr) {
    // a blunt tip leaves room for the mouth when the face comes down in a jump
    cairo_move_to(cr, 32, 14);
    cairo_curve_to(cr, 42, 10.5, 55.5, 11, 56.5, 24);
    cairo_curve_to(cr, 57.5, 40, 44, 61.5, 32, 62);
    cairo_curve_to(cr, 20, 61.5, 6.5, 40, 7.5, 24);
    cairo_curve_to(cr, 8.5, 11, 22, 10.5, 32, 14);
    cairo_close_path(cr);
}
void strawberry_paint(cairo_t* cr) {
    fill_shaded(cr, 22, 22, 44, hex(0xff7582), hex(0xe3203a), hex(0x9c0d2a));
    // seeds in staggered rows, each a small yellow drop with a dark rim
    for (int row = 0; row < 7; ++row) {
        double y = 20 + row * 6.2;
        for (int col = -4; col <= 4; ++col) {
            double x = 32 + col * 7.0 + (row % 2 ? 3.5 : 0);
            ellipse_path(cr, x, y, 1.4, 2.0);
            set_color(cr, hex(0x8a0a22, 0.6));
            cairo_fill(cr);
            ellipse_path(cr, x - 0.3, y - 0.4, 0.9, 1.4);
            set_color(cr, hex(0xffe880));
            cairo_fill(cr);
        }
    }
}
void strawberry_top(cairo_t* cr) {
    star_path(cr, 32, 15, 13, 5, 6, 0);
    fill_vertical(cr, 4, 24, hex(0x7ee05a), hex(0x2f9a36));
    stroke_ink(cr, top_line);
    stalk(cr, 32, 12, 2, 8);
}

// ---- pear: a narrow neck over a round bottom, green-yellow
void pear_path(cairo_t* cr) {
    // the neck is broad enough up top for a hat's brim to rest on
    cairo_move_to(cr, 32, 10);
    cairo_curve_to(cr, 40, 10, 45, 14, 45.5, 21);
    cairo_curve_to(cr, 46, 27, 48, 30, 52, 36);
    cairo_curve_to(cr, 58, 44, 57.5, 56, 48, 60);
    cairo_curve_to(cr, 42, 62.5, 22, 62.5, 16, 60);
    cairo_curve_to(cr, 6.5, 56, 6, 44, 12, 36);
    cairo_curve_to(cr, 16, 30, 18, 27, 18.5, 21);
    cairo_curve_to(cr, 19, 14, 24, 10, 32, 10);
    cairo_close_path(cr);
}
void pear_paint(cairo_t* cr) {
    fill_shaded(cr, 24, 26, 44, hex(0xf0f79a), hex(0xbcd94a), hex(0x7a9f2a));
    // a warm flush low on one side
    cairo_pattern_t* p = cairo_pattern_create_radial(47, 52, 0, 47, 52, 13);
    cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.62, 0.3, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 1.0, 0.62, 0.3, 0.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}
void pear_top(cairo_t* cr) {
    stalk(cr, 32, 11, -3, 7.5);
    leaf(cr, 32, 8, 12, 4.2, -14, hex(0x5cc43c));
}

// ---- peach: round pink-orange with a crease and a soft blush
void peach_path(cairo_t* cr) {
    cairo_move_to(cr, 32, 13);
    cairo_curve_to(cr, 40, 6.5, 56.5, 10, 56.5, 32);
    cairo_curve_to(cr, 56.5, 50, 46, 61.5, 32, 61.5);
    cairo_curve_to(cr, 18, 61.5, 7.5, 50, 7.5, 32);
    cairo_curve_to(cr, 7.5, 12, 24, 8, 32, 13);
    cairo_close_path(cr);
}
void peach_paint(cairo_t* cr) {
    fill_shaded(cr, 24, 24, 44, hex(0xffe0b8), hex(0xffa57a), hex(0xe85a66));
    // the crease, curving from the top dip down the right side
    cairo_move_to(cr, 33, 14);
    cairo_curve_to(cr, 43, 19, 51, 30, 52, 45);
    set_color(cr, hex(0xd0485a, 0.55));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 35, 16);
    cairo_curve_to(cr, 43.5, 22, 49, 31, 49.5, 42);
    set_color(cr, hex(0xffffff, 0.35));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}
void peach_top(cairo_t* cr) {
    stalk(cr, 32, 14, 1, 6);
    leaf(cr, 33, 11, 13, 4.6, -28, hex(0x5cc43c));
}

// ---- orange: round with a dimpled peel, a nub and a leaf
void orange_path(cairo_t* cr) { ellipse_path(cr, 32, 37, 24.5, 24.5); }
void orange_paint(cairo_t* cr) {
    fill_shaded(cr, 23, 25, 44, hex(0xffc866), hex(0xff9a1f), hex(0xd2600a));
    Rng rng(0x0a4a6e);
    for (int i = 0; i < 60; ++i) {
        double x = rng.uniform(9, 55), y = rng.uniform(14, 61);
        ellipse_path(cr, x, y, 1.0, 1.0);
        set_color(cr, hex(0xc25a08, 0.35));
        cairo_fill(cr);
        ellipse_path(cr, x - 0.5, y - 0.5, 0.5, 0.5);
        set_color(cr, hex(0xffe0a0, 0.5));
        cairo_fill(cr);
    }
}
void orange_top(cairo_t* cr) {
    ellipse_path(cr, 32, 13, 4, 2.5);
    fill_outline(cr, hex(0x4a9a30), 2);
    leaf(cr, 33, 12, 15, 5, -30, hex(0x5cc43c));
}

// ---- watermelon: a big green oval with dark wavy stripes
void watermelon_path(cairo_t* cr) { ellipse_path(cr, 32, 35, 24.5, 27); }
void watermelon_paint(cairo_t* cr) {
    fill_shaded(cr, 24, 22, 46, hex(0x9fe880), hex(0x52b83f), hex(0x2a7a2c));
    // stripes run from the top to the bottom, bowing with the body
    for (int i = -3; i <= 3; ++i) {
        double x = 32 + i * 7.4;
        double bow = i * 3.2;
        cairo_move_to(cr, 32 + i * 2.0, 6);
        for (int k = 1; k <= 12; ++k) {
            double t = k / 12.0;
            double y = 6 + t * 58;
            double wobble = std::sin(t * std::numbers::pi * 5 + i) * 1.3;
            double along = std::sin(t * std::numbers::pi);
            cairo_line_to(cr, 32 + i * 2.0 + (x - 32 - i * 2.0 + bow) * along + wobble, y);
        }
        cairo_set_line_width(cr, 3.6);
        set_color(cr, hex(0x1d5e24, 0.85));
        cairo_stroke(cr);
    }
}
void watermelon_top(cairo_t* cr) {
    cairo_move_to(cr, 32, 9);
    cairo_curve_to(cr, 31, 5, 35, 2.5, 37, 5);
    cairo_curve_to(cr, 38.5, 7, 36, 8, 35, 6.5);
    cairo_set_line_width(cr, 4.5);
    set_color(cr, ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2);
    set_color(cr, hex(0x6a9a3a));
    cairo_stroke(cr);
}

}  // namespace

const std::array<FruitLook, 7> fruit_looks{{
    {"apple", apple_path, apple_paint, apple_top, 32, 37, 32, 14, 20, 21, 5, 3.2, hex(0xe8262e)},
    {"lemon", lemon_path, lemon_paint, lemon_top, 32, 37, 32, 8, 20, 21, 5, 3.2, hex(0xf5cc30)},
    {"strawberry", strawberry_path, strawberry_paint, strawberry_top, 32, 40, 32, 14, 18, 24, 4, 3, hex(0xe3203a)},
    {"pear", pear_path, pear_paint, pear_top, 32, 37, 32, 10, 26, 20, 3, 5, hex(0xbcd94a)},
    {"peach", peach_path, peach_paint, peach_top, 32, 37, 32, 13, 20, 21, 5, 3.2, hex(0xffa57a)},
    {"orange", orange_path, orange_paint, orange_top, 32, 37, 32, 13, 20, 23, 5, 3.2, hex(0xff9a1f)},
    {"watermelon", watermelon_path, watermelon_paint, watermelon_top, 32, 37, 32, 8, 19, 20, 5, 3.4, hex(0x52b83f)},
}};

}  // namespace art
