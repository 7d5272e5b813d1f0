// The tiled layer of each world skin: a mostly transparent picture (clouds,
// sprinkles, snowflakes, dust, stars) that drifts over the backdrop. A tile
// is as wide as the screen and taller than half of it, its motifs scattered
// at random places and sizes, so the repeat never reads as wallpaper. Every
// motif is drawn nine times, shifted by the tile size, so whatever crosses an
// edge comes back on the opposite one and the tiles meet without seams in
// both directions.
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "builders.hpp"
#include "rng.hpp"
#include "world_palette.hpp"

namespace art {

namespace {

// Makes one sprite for each of the five skins, each holding a single picture.
// add_background_tile_sprites opens a pen on a new image and hands paint_world the skin's palette
// and the five painters. Each painter starts its own generator from a fixed seed, picks the
// numbers for a motif, then passes a drawing lambda to wrapped. Adding, dropping or reordering a
// random draw therefore shifts every motif that follows it in that painter.
constexpr int tile_w = 480, tile_h = 640;

// Runs `draw` nine times, so it must paint the same thing each time: take random values before the
// call, not inside the lambda. A dot at x = 478 with radius 5 loses its right part at 480, and the
// copy shifted by -480 puts it back around x = -2. The save and restore keep the shifts from
// adding up.
void wrapped(cairo_t* cr, const std::function<void()>& draw) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            cairo_save(cr);
            cairo_translate(cr, dx * tile_w, dy * tile_h);
            draw();
            cairo_restore(cr);
        }
}

void cloud(cairo_t* cr, double x, double y, double s) {
    auto puffs = [&] {
        ellipse_path(cr, x, y, 26 * s, 10 * s);
        ellipse_path(cr, x - 12 * s, y - 5 * s, 12 * s, 10 * s);
        ellipse_path(cr, x + 7 * s, y - 9 * s, 15 * s, 13 * s);
    };
    // All three puffs go into one path and are filled once. Filled one by one at half opacity,
    // they would show brighter patches where they overlap.
    puffs();
    set_color(cr, hex(0xffffff, 0.5));
    cairo_fill(cr);
    ellipse_path(cr, x + 4 * s, y - 10 * s, 8 * s, 5 * s);
    set_color(cr, hex(0xffffff, 0.35));
    cairo_fill(cr);
}

void meadow(cairo_t* cr, const WorldPalette&) {
    Rng rng(11);
    for (int i = 0; i < 9; ++i) {
        // Each cloud gets its own band, 640 / 9 or about 71 px tall, so they can't bunch up: for i
        // = 2, y falls between about 149 and 206.
        double x = rng.uniform(0, tile_w), y = (i + rng.uniform(0.1, 0.9)) * tile_h / 9, sc = rng.uniform(0.45, 1.1);
        wrapped(cr, [&] { cloud(cr, x, y, sc); });
    }
}

void candy(cairo_t* cr, const WorldPalette& p) {
    const Rgba colours[] = {p.accent, p.accent2, hex(0x8fb8ff), hex(0xffffff), p.slab};
    Rng rng(12);
    for (int i = 0; i < 110; ++i) {
        // Half a turn covers every direction, as the bar looks the same upside down.
        double x = rng.uniform(0, tile_w), y = rng.uniform(0, tile_h), a = rng.uniform(0, std::numbers::pi);
        double len = rng.uniform(7, 12), alpha = rng.uniform(0.4, 0.7);
        // The bound must match the length of `colours`.
        Rgba c = colours[rng.below(5)];
        wrapped(cr, [&] {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, a);
            rounded_rect_path(cr, -len / 2, -1.6, len, 3.2, 1.6);
            // Cairo's saved state leaves out the path, so the rotated outline outlives this
            // restore and is filled below.
            cairo_restore(cr);
            set_color(cr, with_alpha(c, alpha));
            cairo_fill(cr);
        });
    }
}

void snowflake(cairo_t* cr, double x, double y, double r) {
    for (int arm = 0; arm < 3; ++arm) {
        // Each line runs right through the centre, so three of them at 0, 60 and 120 degrees give
        // six arms.
        double a = arm * std::numbers::pi / 3;
        cairo_move_to(cr, x - std::cos(a) * r, y - std::sin(a) * r);
        cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
    }
    cairo_set_line_width(cr, 1.6);
    set_color(cr, hex(0xffffff, 0.8));
    cairo_stroke(cr);
}

void ice(cairo_t* cr, const WorldPalette&) {
    Rng rng(13);
    for (int i = 0; i < 120; ++i) {
        double x = rng.uniform(0, tile_w), y = rng.uniform(0, tile_h);
        bool flake = rng.below(3) == 0;
        double r = flake ? rng.uniform(4, 6) : rng.uniform(1.5, 3);
        wrapped(cr, [&] {
            if (flake) {
                snowflake(cr, x, y, r);
            } else {
                ellipse_path(cr, x, y, r, r);
                set_color(cr, hex(0xffffff, 0.75));
                cairo_fill(cr);
            }
        });
    }
}

void desert(cairo_t* cr, const WorldPalette& p) {
    Rng rng(14);
    for (int i = 0; i < 220; ++i) {
        double x = rng.uniform(0, tile_w), y = rng.uniform(0, tile_h), r = rng.uniform(0.8, 2.0);
        wrapped(cr, [&] {
            ellipse_path(cr, x, y, r, r);
            set_color(cr, with_alpha(p.accent2, 0.55));
            cairo_fill(cr);
        });
    }
    // wind streaks
    for (int i = 0; i < 9; ++i) {
        // Banded in height like the meadow's clouds, so the streaks spread over the whole tile.
        double x = rng.uniform(0, tile_w), y = (i + rng.uniform(0.1, 0.9)) * tile_h / 9, len = rng.uniform(36, 70);
        wrapped(cr, [&] {
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + len * 0.3, y - 6, x + len * 0.6, y + 4, x + len, y - 2);
            cairo_set_line_width(cr, 2);
            set_color(cr, hex(0xffffff, 0.3));
            cairo_stroke(cr);
        });
    }
}

void space(cairo_t* cr, const WorldPalette& p) {
    Rng rng(15);
    for (int i = 0; i < 170; ++i) {
        double x = rng.uniform(0, tile_w), y = rng.uniform(0, tile_h);
        bool twinkle = rng.below(6) == 0;
        double r = twinkle ? rng.uniform(3, 7) : rng.uniform(0.6, 1.7);
        Rgba c = rng.below(5) == 1 ? p.accent : hex(0xffffff);
        wrapped(cr, [&] {
            if (twinkle)
                star_path(cr, x, y, r, r * 0.25, 4, 0);
            else
                ellipse_path(cr, x, y, r, r);
            set_color(cr, with_alpha(c, 0.85));
            cairo_fill(cr);
        });
    }
}

}  // namespace

void add_background_tile_sprites(SpriteList& out) {
    for (int skin = 1; skin <= 5; ++skin) {
        const WorldPalette& p = palette_of(skin);
        SpriteArt s;
        s.name = "spr_background_tile_" + std::to_string(skin);
        s.width = tile_w;
        s.height = tile_h;
        Image img(tile_w, tile_h);
        {
            // The inner block ends the pen's life before the image is moved into the sprite.
            Pen pen(img);
            paint_world(pen, p, {meadow, candy, ice, desert, space});
        }
        s.images.push_back(std::move(img));
        out.push_back(std::move(s));
    }
}

}  // namespace art
