// One-shot and riding effects drawn around the fruit: the jetpack under the
// body, the bounce puff, the sparkle of a collected pickup and the enemy
// explosion.
#include <cmath>
#include <numbers>
#include <string>

#include "builders.hpp"
#include "rng.hpp"

namespace art {

namespace {

SpriteArt effect_sprite(const std::string& name, int w, int h, int ox, int oy) {
    return sprite_shape(name, w, h, ox, oy);
}

// ---- jetpack: drawn at (x + 1, y + 61) of the fruit with origin (28, 80),
// so the fruit's centre falls on (27, 19) of this picture; the tanks peek out
// beside the body and the flames leave the nozzles below it.
constexpr int jet_w = 56, jet_h = 80;

void flame(cairo_t* cr, double x, double top, double len, double width, double flicker) {
    auto tongue = [&](double l, double w) {
        cairo_move_to(cr, x - w, top);
        cairo_curve_to(cr, x - w, top + l * 0.45, x - w * 0.3 + flicker, top + l * 0.8, x + flicker, top + l);
        cairo_curve_to(cr, x + w * 0.3 + flicker, top + l * 0.8, x + w, top + l * 0.45, x + w, top);
        cairo_close_path(cr);
    };
    tongue(len, width);
    fill_vertical(cr, top, top + len, hex(0xffd23a), hex(0xff4a1a, 0.85));
    stroke_ink(cr, 1.6, hex(0xc8300a, 0.9));
    tongue(len * 0.62, width * 0.55);
    fill_vertical(cr, top, top + len * 0.62, hex(0xffffff), hex(0xfff08a));
    cairo_new_path(cr);
}

void jetpack(cairo_t* cr, int frame) {
    const double flames[4] = {25, 21, 27, 23};
    const double flick[4] = {0, 1.2, -0.8, 0.6};
    for (double x : {8.0, 48.0}) {
        double len = flames[frame] - (x > 27 ? 2 : 0) * (frame % 2);
        flame(cr, x, 53, len, 5.2, x > 27 ? -flick[frame] : flick[frame]);
    }
    for (double x : {8.0, 48.0}) {
        // the tank
        rounded_rect_path(cr, x - 7, 6, 14, 42, 7);
        fill_vertical(cr, 6, 48, hex(0xff6a5a), hex(0xb8202a));
        stroke_ink(cr, 2.4);
        rounded_rect_path(cr, x - 4.5, 9, 3, 32, 1.5);
        set_color(cr, hex(0xffffff, 0.55));
        cairo_fill(cr);
        // a metal band and the nozzle
        cairo_rectangle(cr, x - 7, 30, 14, 4);
        fill_outline(cr, hex(0xc8ccd8), 1.6);
        cairo_move_to(cr, x - 4.5, 47);
        cairo_line_to(cr, x + 4.5, 47);
        cairo_line_to(cr, x + 6.5, 54);
        cairo_line_to(cr, x - 6.5, 54);
        cairo_close_path(cr);
        fill_vertical(cr, 47, 54, hex(0xe0e4ee), hex(0x7a8294));
        stroke_ink(cr, 2);
    }
    // the harness between the tanks, hidden behind the fruit except at its ends
    rounded_rect_path(cr, 14, 18, 28, 8, 3);
    fill_outline(cr, hex(0x5a6070), 2);
}

// ---- bounce puff: created 35 px below the fruit; two dust clouds roll
// outward along the ground and a flat ring spreads and fades.
constexpr int puff_w = 80, puff_h = 28, puff_images = 6;

void puff(cairo_t* cr, double t) {
    const double alpha = 1 - t * t * 0.9;
    cairo_push_group(cr);
    ellipse_path(cr, 40, 15, 10 + 26 * t, 3 + 4 * t);
    stroke_ink(cr, 2.2 - t, hex(0xffffff, 0.8));
    for (double side : {-1.0, 1.0}) {
        double cx = 40 + side * (7 + 22 * t), r = 4.5 + 3.5 * t;
        double cy = 17 - 3 * t;
        ellipse_path(cr, cx, cy, r, r * 0.85);
        ellipse_path(cr, cx + side * r * 0.9, cy + 1.5, r * 0.7, r * 0.6);
        ellipse_path(cr, cx - side * r * 0.7, cy + 1.8, r * 0.6, r * 0.5);
        fill_union_outline(cr, hex(0xf6f4ee), 1.2, with_alpha(ink, 0.55));
        highlight(cr, cx - r * 0.3, cy - r * 0.35, r * 0.35, r * 0.2, -20, 0.9);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// ---- sparkle of a collected pickup; the red and blue jewels also draw it
// over themselves with their own image number, so it has as many images as
// a jewel and glitters in step with it.
constexpr int sparkle_size = 48, sparkle_images = 6;

void sparkle(cairo_t* cr, int frame) {
    struct Star {
        double x, y, size, phase;
    };
    const Star stars[] = {{24, 24, 13, 0}, {12, 14, 7, 2}, {36, 12, 6, 4}, {37, 34, 8, 1}, {11, 35, 5, 3}};
    for (const Star& s : stars) {
        // each star swells and shrinks on its own beat
        double beat = 0.5 + 0.5 * std::cos((frame + s.phase) * 2 * std::numbers::pi / sparkle_images);
        double r = s.size * (0.35 + 0.65 * beat);
        star_path(cr, s.x, s.y, r, r * 0.22, 4, 0);
        set_color(cr, hex(0xfff7b0, 0.45));
        cairo_set_line_width(cr, 3);
        cairo_stroke_preserve(cr);
        set_color(cr, hex(0xffffff));
        cairo_fill(cr);
        ellipse_path(cr, s.x, s.y, r * 0.18, r * 0.18);
        set_color(cr, hex(0xfff08a));
        cairo_fill(cr);
    }
}

// ---- enemy explosion: a white flash, a cartoon burst that swells, then smoke.
constexpr int boom_size = 96, boom_images = 8;

void explosion(cairo_t* cr, int frame) {
    const double t = frame / static_cast<double>(boom_images - 1);
    const double c = boom_size / 2.0;
    cairo_push_group(cr);
    Rng rng(77);
    // smoke puffs drifting out
    for (int i = 0; i < 8; ++i) {
        double a = i * std::numbers::pi / 4 + rng.uniform(-0.3, 0.3);
        double d = 8 + 20 * t, r = 6 + 8 * t;
        ellipse_path(cr, c + std::cos(a) * d, c + std::sin(a) * d, r, r);
    }
    fill_union_outline(cr, mix(hex(0xfff1d0), hex(0x8a8090), t), 1.8, with_alpha(ink, 0.7));
    // the fire burst, biggest early on
    double burst = t < 0.35 ? 0.5 + t / 0.35 * 0.5 : 1 - (t - 0.35) / 0.65;
    if (burst > 0.05) {
        star_path(cr, c, c, 40 * burst, 24 * burst, 9, frame * 11.0);
        fill_outline(cr, hex(0xff7a1a), 2.4);
        star_path(cr, c, c, 28 * burst, 16 * burst, 9, frame * 11.0 + 20);
        set_color(cr, hex(0xffd23a));
        cairo_fill(cr);
        ellipse_path(cr, c, c, 11 * burst, 11 * burst);
        set_color(cr, hex(0xffffff));
        cairo_fill(cr);
    }
    // the flash of the hit: a white burst over everything in the first images
    const double flash = 1 - frame / 2.0;
    if (flash > 0) {
        star_path(cr, c, c, 47, 30, 12, 7);
        set_color(cr, hex(0xfffbe0, 0.85 * flash));
        cairo_fill(cr);
        ellipse_path(cr, c, c, 26 * flash + 8, 26 * flash + 8);
        set_color(cr, hex(0xffffff, flash));
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, t < 0.6 ? 1 : 1 - (t - 0.6) / 0.4 * 0.9);
}

}  // namespace

void add_effect_sprites(SpriteList& out) {
    SpriteArt jet = effect_sprite("spr_jetpack_effect", jet_w, jet_h, 28, 80);
    for (int i = 0; i < 4; ++i) {
        Image img(jet_w, jet_h);
        jetpack(Pen(img), i);
        jet.images.push_back(std::move(img));
    }
    out.push_back(std::move(jet));

    SpriteArt bounce = effect_sprite("spr_player_jump_effect", puff_w, puff_h, 40, 14);
    for (int i = 0; i < puff_images; ++i) {
        Image img(puff_w, puff_h);
        puff(Pen(img), i / static_cast<double>(puff_images - 1));
        bounce.images.push_back(std::move(img));
    }
    out.push_back(std::move(bounce));

    SpriteArt glitter = effect_sprite("spr_brillo_items", sparkle_size, sparkle_size, 24, 24);
    for (int i = 0; i < sparkle_images; ++i) {
        Image img(sparkle_size, sparkle_size);
        sparkle(Pen(img), i);
        glitter.images.push_back(std::move(img));
    }
    out.push_back(std::move(glitter));

    SpriteArt boom = effect_sprite("spr_enemy_explosion", boom_size, boom_size, 48, 48);
    for (int i = 0; i < boom_images; ++i) {
        Image img(boom_size, boom_size);
        explosion(Pen(img), i);
        boom.images.push_back(std::move(img));
    }
    out.push_back(std::move(boom));
}

}  // namespace art
