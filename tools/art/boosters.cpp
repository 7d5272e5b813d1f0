// The three booster effects that ride on the fruit. Each collision box
// encloses the fruit's own box with a wide margin, because a booster saves
// the fruit only by touching an enemy before the fruit does.
#include <cmath>
#include <numbers>
#include <string>

#include "builders.hpp"

namespace art {

namespace {

constexpr int booster_images = 4;

// A ring of light: clear in the middle so the fruit shows through.
void halo(cairo_t* cr, double cx, double cy, double r, Rgba c, double strength) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.45, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.75, c.r, c.g, c.b, strength);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// Speed streaks trailing below a rising fruit; `phase` slides them down.
void streaks(cairo_t* cr, double cx, double top, double len, int frame, Rgba c) {
    const double xs[] = {-26, -14, -4, 8, 18, 28};
    for (int i = 0; i < 6; ++i) {
        double shift = std::fmod(frame * 7 + i * 11, len * 0.6);
        double y0 = top + shift, y1 = y0 + len * (0.35 + 0.1 * (i % 3));
        cairo_move_to(cr, cx + xs[i], y0);
        cairo_line_to(cr, cx + xs[i], y1);
        cairo_set_line_width(cr, i % 2 ? 2.2 : 3);
        set_color(cr, with_alpha(c, 0.75 - 0.1 * (i % 3)));
        cairo_stroke(cr);
    }
}

// ---- boost effect: a golden halo with orbiting stars while a jewel's lift lasts
void boost(cairo_t* cr, int frame) {
    const double c = 48;
    streaks(cr, c, 62, 34, frame, hex(0xfff3b0));
    halo(cr, c, c, 46, hex(0xffd84a), 0.55);
    ellipse_path(cr, c, c, 38, 38);
    cairo_set_line_width(cr, 2.5);
    set_color(cr, hex(0xfffbe0, 0.7));
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        double a = frame * std::numbers::pi / 6 + i * 2 * std::numbers::pi / 3;
        double x = c + std::cos(a) * 38, y = c + std::sin(a) * 38;
        star_path(cr, x, y, 6.5, 2.8, 5, frame * 18.0);
        fill_outline(cr, hex(0xfff07a), 1.4);
    }
}

// ---- jetpack effect: rushing air along the sides and a smoke trail below,
// around the flames the fruit itself draws
void jet_rush(cairo_t* cr, int frame) {
    const double c = 48;
    for (int side : {-1, 1})
        for (int k = 0; k < 3; ++k) {
            double x = c + side * (34 + k * 4);
            double y0 = std::fmod(frame * 9 + k * 17, 30) + 8 + k * 6;
            cairo_move_to(cr, x, y0);
            cairo_curve_to(cr, x + side * 3, y0 + 14, x + side * 3, y0 + 26, x, y0 + 38);
            cairo_set_line_width(cr, 2.4 - k * 0.5);
            set_color(cr, hex(0xffffff, 0.75 - k * 0.15));
            cairo_stroke(cr);
        }
    // smoke puffs billowing under the flames
    for (int i = 0; i < 4; ++i) {
        double t = std::fmod(frame * 0.25 + i * 0.25, 1.0);
        double y = 108 + t * 16, r = 6 + t * 6;
        double x = c + (i % 2 ? 12 : -12) + (i % 2 ? 6 : -6) * t;
        ellipse_path(cr, x, y, r, r * 0.8);
        fill_union_outline(cr, hex(0xf4f2f0, 0.85 - t * 0.6), 1.2, with_alpha(ink, 0.35 - t * 0.3));
    }
}

// ---- shield: a soap-bubble sphere around the fruit
// The bubble is centred on the fruit and wide enough to hold the tallest hat
// on any fruit and the countdown digit, which stands 20 px right of and 16 px
// above the fruit; its collision box is set apart from the picture (below).
constexpr double bubble_r = 60;
constexpr int bubble_size = 2 * (static_cast<int>(bubble_r) + 4);

void bubble(cairo_t* cr, int frame) {
    const double cx = bubble_size / 2.0, cy = bubble_size / 2.0, r = bubble_r;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.27, cy - r * 0.32, r * 0.2, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.75, 0.95, 1.0, 0.05);
    cairo_pattern_add_color_stop_rgba(g, 0.8, 0.45, 0.85, 1.0, 0.22);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.35, 0.75, 1.0, 0.55);
    ellipse_path(cr, cx, cy, r, r);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 2.6);
    set_color(cr, hex(0x3a8ad8, 0.85));
    cairo_stroke(cr);
    // a rainbow sheen turning around the rim
    const Rgba sheen[] = {hex(0xff8ad8, 0.5), hex(0x8affc8, 0.5), hex(0xfff08a, 0.5)};
    for (int i = 0; i < 3; ++i) {
        double a = frame * std::numbers::pi / 8 + i * 2 * std::numbers::pi / 3;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r - 4, a, a + 0.9);
        cairo_set_line_width(cr, 3);
        set_color(cr, sheen[i]);
        cairo_stroke(cr);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r - 7, std::numbers::pi * 1.1, std::numbers::pi * 1.45);
    cairo_set_line_width(cr, 4);
    set_color(cr, hex(0xffffff, 0.85));
    cairo_stroke(cr);
    highlight(cr, cx + r * 0.55, cy - r * 0.59, 3.5, 2.5, 40, 0.9);
}

// The shield's picture with its box: the box keeps its own reach around the
// fruit (46 px to each side, 104 above, 53 below) however large the bubble is
// drawn. The picture's origin is 8 px below the bubble's middle, where the
// shield rides under the fruit.
SpriteArt shield_shape(int reach) {
    const int c = bubble_size / 2, origin_y = c + reach + 8;
    return sprite_shape("spr_power_shield_effect", bubble_size, bubble_size + reach + 2, c, origin_y,
                        {c - 46, origin_y - 104, c + 46, origin_y + 53});
}

}  // namespace

void add_booster_sprites(SpriteList& out) {
    struct Booster {
        SpriteArt sprite;
        void (*draw)(cairo_t*, int);
    };
    // Boxes relative to the fruit: the fruit's box spans -22..22 across and
    // -24..29 down around its position. The fruit climbs up to 70 px a frame,
    // so every effect's box reaches 72 px above the fruit's (to y - 96) and
    // 32 px below it (to y + 61): an enemy ahead meets the effect a frame
    // before it could meet the fruit. The pictures are drawn below a clear
    // band of `reach` pixels that only the box extends into. The shield sits
    // 8 px below the fruit and its bubble is centred on the fruit.
    constexpr int reach = 64;
    Booster boosters[] = {
        {sprite_shape("spr_boost_effect", 96, 96 + reach + 16, 48, 48 + reach, {12, 16, 84, 173}), boost},
        {sprite_shape("spr_jet_pack_boost_effect", 96, 128 + reach, 48, 48 + reach, {12, 16, 84, 173}), jet_rush},
        {shield_shape(reach), bubble},
    };
    for (Booster& b : boosters) {
        for (int i = 0; i < booster_images; ++i) {
            Image img(b.sprite.width, b.sprite.height);
            Pen pen(img);
            cairo_translate(pen, 0, reach);
            b.draw(pen, i);
            b.sprite.images.push_back(std::move(img));
        }
        out.push_back(std::move(b.sprite));
    }
}

}  // namespace art
