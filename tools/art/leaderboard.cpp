// The online leaderboard: the row bars behind the 25 ranks and the five world
// skins' backgrounds. The game writes a rank's number on the bar's dark badge
// and the name, fruit and score in white over its three fields.
#include <cmath>

#include "builders.hpp"
#include "frontend_shapes.hpp"
#include "rng.hpp"
#include "world_palette.hpp"

namespace art {

namespace {

constexpr int bar_w = 480, bar_h = 80;
// Rank 1's label stands 21 px below the bar's place, the others' 5 px: each
// bar's origin puts the bar's middle on its label.
constexpr int first_origin_y = bar_h / 2 - 21, other_origin_y = bar_h / 2 - 5;
constexpr int background_w = 240, background_h = 427;  // drawn at twice this size

// A sunk field of the bar, from its left to its right edge (the outline
// strokes 1.5 px past them).
struct Field {
    double left, right;
};
// The rank badge holds a label of up to two digits: rank 1's at x 30, the
// others' at x 38, each digit about 19 px on. The names start at x 85 (the
// column's x 5 and its indent), the fruits at 195 and the scores at 334; each
// field ends 3 px of the bar short of the next, and the game narrows a line
// that would run past its field.
constexpr Field first_badge{20, 62}, other_badge{30, 78};
constexpr Field name_field{83, 184}, fruit_field{190, 325}, score_field{331, 470};

void row_bar(cairo_t* cr, Rgba body, Rgba badge_colour, Field badge) {
    const double top = 4, h = bar_h - 8;
    rounded_rect_path(cr, 4, top + 3, bar_w - 8, h, 20);
    fill_outline(cr, darker(body, 0.35), 3);
    rounded_rect_path(cr, 4, top, bar_w - 8, h, 20);
    fill_vertical(cr, top, top + h, lighter(body, 0.15), darker(body, 0.12));
    stroke_ink(cr, 3);
    // The fields the game writes white text on are sunk and dark enough to read it.
    inset_well(cr, badge.left, top + 8, badge.right - badge.left, h - 16, 14, badge_colour);
    for (Field f : {name_field, fruit_field, score_field})
        inset_well(cr, f.left, top + 8, f.right - f.left, h - 16, 12, darker(body, 0.55));
}

SpriteArt bar_sprite(const char* name, int origin_y, Rgba body, Rgba badge_colour, Field badge) {
    SpriteArt s = sprite_shape(name, bar_w, bar_h, 0, origin_y);
    draw_images(s, 1, [&](cairo_t* cr, int) { row_bar(cr, body, badge_colour, badge); });
    return s;
}

// A world's sky with soft rounds of its motif colours drifting over it.
void background(cairo_t* cr, const WorldPalette& p, int skin) {
    cairo_rectangle(cr, 0, 0, background_w, background_h);
    fill_vertical(cr, 0, background_h, p.sky_top, p.sky_bottom);
    cairo_new_path(cr);
    Rng rng(0x1ead0000u + static_cast<unsigned>(skin));
    for (int i = 0; i < 14; ++i) {
        double x = rng.uniform(0, background_w), y = rng.uniform(0, background_h), r = rng.uniform(10, 34);
        ellipse_path(cr, x, y, r, r);
        set_color(cr, with_alpha(i % 2 ? p.accent : p.accent2, 0.22));
        cairo_fill(cr);
    }
    for (int i = 0; i < 24; ++i) {
        double x = rng.uniform(0, background_w), y = rng.uniform(0, background_h);
        star_path(cr, x, y, 4, 1.6, 4, rng.uniform(0, 45));
        set_color(cr, hex(0xffffff, 0.55));
        cairo_fill(cr);
    }
}

}  // namespace

void add_leaderboard_sprites(SpriteList& out) {
    out.push_back(bar_sprite("spr_highscore_tabs", first_origin_y, hex(0xffc83a), hex(0xb8741a), first_badge));
    out.push_back(bar_sprite("spr_highscore_tabs2", other_origin_y, hex(0x8f7ae8), hex(0x3a2a80), other_badge));
    for (int skin = 1; skin <= 5; ++skin) {
        SpriteArt s = sprite_shape("spr_highscore_background" + std::to_string(skin), background_w, background_h, 0, 0);
        draw_images(s, 1, [&](cairo_t* cr, int) { background(cr, palette_of(skin), skin); });
        out.push_back(std::move(s));
    }
}

}  // namespace art
