// Small things standing on platforms: two per world skin and one that fits
// every skin. Each stands on row 24 of its 48 x 28 picture, which the origin
// (24, 4) puts on the platform's top edge; rows 24..27 overlap the platform.
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <tuple>

#include "builders.hpp"
#include "world_palette.hpp"

namespace art {

namespace {

constexpr int deco_w = 48, deco_h = 28;
// Most bases are drawn down to ground + 1, so their lower edge sinks into the platform instead of
// leaving a gap.
constexpr double ground = 24;  // the platform's top edge in the picture
constexpr double line = 1.8;

// Called before the object so that the object covers the middle of the shadow. The ellipse spans
// rows 22.5 to 26.5, which fits in the 28 rows of the picture.
void ground_shadow(cairo_t* cr, double cx, double rx) {
    ellipse_path(cr, cx, ground + 0.5, rx, 2);
    set_color(cr, hex(0x000000, 0.2));
    cairo_fill(cr);
}

// Draws one curve twice, a wide ink stroke and then a narrower coloured one, so ink shows as a
// border on both sides: width 2.2 gives 5.8 of ink and leaves 1.8 per side. Both control points
// sit at half height, directly in line with their own end, so the stem leaves each end vertically.
// The path must be empty on entry, as leftovers would be stroked too.
void stem(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgba colour) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0, (y0 + y1) / 2, x1, (y0 + y1) / 2, x1, y1);
    cairo_set_line_width(cr, width + 2 * line);
    set_color(cr, ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    set_color(cr, colour);
    cairo_stroke(cr);
}

void flower(cairo_t* cr, const WorldPalette& p) {
    ground_shadow(cr, 24, 7);
    stem(cr, 24, ground + 1, 23, 11, 2.2, hex(0x4aa83a));
    ellipse_path(cr, 28, 18, 4.5, 2);
    fill_outline(cr, hex(0x6fd24a), 1.4);
    // Six petals sit 60 degrees apart on a circle of radius 4.4, so neighbouring centres are also
    // 4.4 apart and petals of radius 3.4 overlap; that is why they are painted as a union. The
    // upper ones reach 9 - 3.8 - 3.4 = 1.8, and the 1.8 outline then touches row 0, so the flower
    // has no room to move up.
    for (int i = 0; i < 6; ++i) {
        double a = i * std::numbers::pi / 3;
        ellipse_path(cr, 23 + std::cos(a) * 4.4, 9 + std::sin(a) * 4.4, 3.4, 3.4);
    }
    fill_union_outline(cr, p.accent, line);
    // The petals stop 1 px short of the centre; this disc covers the inked hole they leave there.
    ellipse_path(cr, 23, 9, 2.8, 2.8);
    fill_outline(cr, p.accent2, 1.4);
    highlight(cr, 21.5, 6, 1.6, 1, -30, 0.8);
}

// The palette goes unused and is taken only so the call matches the other drawings. The stalk
// comes first because the cap, whose lower edge sags to 16.5 in the middle, has to hide the
// stalk's top at 13.
void mushroom(cairo_t* cr, const WorldPalette&) {
    ground_shadow(cr, 24, 9);
    rounded_rect_path(cr, 20, 13, 8, 12, 3);
    fill_vertical(cr, 13, 25, hex(0xfff8ea), hex(0xe0d2b8));
    stroke_ink(cr, line);
    cairo_move_to(cr, 11, 15);
    cairo_curve_to(cr, 11, 2, 37, 2, 37, 15);
    cairo_curve_to(cr, 30, 17, 18, 17, 11, 15);
    cairo_close_path(cr);
    fill_vertical(cr, 3, 16, hex(0xff5a4a), hex(0xc8202a));
    stroke_ink(cr, line);
    for (auto [x, y, r] : {std::array{17.0, 10.0, 2.2}, std::array{26.0, 7.0, 2.6}, std::array{32.0, 12.0, 1.8}}) {
        ellipse_path(cr, x, y, r, r * 0.9);
        set_color(cr, hex(0xffffff));
        cairo_fill(cr);
    }
}

void lollipop(cairo_t* cr, const WorldPalette& p) {
    ground_shadow(cr, 24, 5);
    stem(cr, 24, ground + 1, 24, 12, 2, hex(0xffffff));
    ellipse_path(cr, 24, 9, 8, 8);
    set_color(cr, p.slab_top);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // The spiral ends on the rim and is 2.6 wide, so without the clip half its stroke would spill
    // outside the disc. The save and restore around it lift the clip again.
    cairo_clip_preserve(cr);
    // the swirl
    cairo_new_path(cr);
    // Radius and angle grow together: at i = 40 the radius is 8, the size of the disc, after 18
    // radians or almost three turns.
    for (int i = 0; i <= 40; ++i) {
        double a = i * 0.45, r = i * 0.2;
        cairo_line_to(cr, 24 + std::cos(a) * r, 9 + std::sin(a) * r);
    }
    cairo_set_line_width(cr, 2.6);
    set_color(cr, p.slab);
    cairo_stroke(cr);
    cairo_restore(cr);
    stroke_ink(cr, line);
    highlight(cr, 21, 5.5, 2.2, 1.3, -30, 0.8);
}

void cupcake(cairo_t* cr, const WorldPalette& p) {
    ground_shadow(cr, 24, 9);
    cairo_move_to(cr, 15, 14);
    cairo_line_to(cr, 33, 14);
    cairo_line_to(cr, 30.5, 25);
    cairo_line_to(cr, 17.5, 25);
    cairo_close_path(cr);
    fill_vertical(cr, 14, 25, p.accent, darker(p.accent, 0.25));
    stroke_ink(cr, line);
    for (double x : {20.0, 24.0, 28.0}) {
        cairo_move_to(cr, x, 15.5);
        // The pleats lean inwards with the narrowing cup: the one at 20 ends at 20.6, the one at
        // 28 at 27.4, and the middle one stays upright.
        cairo_line_to(cr, x - (x - 24) * 0.15, 23.5);
    }
    cairo_set_line_width(cr, 1);
    set_color(cr, with_alpha(darker(p.accent, 0.4), 0.7));
    cairo_stroke(cr);
    // The icing is painted after the cup, and its lower edge at 14.5 covers the cup's rim at 14.
    cairo_move_to(cr, 13.5, 14.5);
    cairo_curve_to(cr, 12, 9, 17, 7, 19, 8);
    cairo_curve_to(cr, 20, 3, 28, 3, 29, 8);
    cairo_curve_to(cr, 32, 7, 36, 10, 34.5, 14.5);
    cairo_close_path(cr);
    fill_vertical(cr, 4, 15, p.slab_top, p.slab);
    stroke_ink(cr, line);
    ellipse_path(cr, 24, 4, 2.4, 2.4);
    fill_outline(cr, hex(0xe8203a), 1.4);
}

void snow_lump(cairo_t* cr, const WorldPalette& p) {
    ground_shadow(cr, 24, 10);
    ellipse_path(cr, 24, 19, 9.5, 6.5);
    fill_radial(cr, 21, 16, 11, hex(0xffffff), p.slab);
    stroke_ink(cr, line);
    // The head spans 4 to 15 and the body starts at 12.5, so the head must come second to sit in
    // front. Both gradients are centred up and left of their ball, which keeps the light
    // consistent.
    ellipse_path(cr, 24, 9.5, 6, 5.5);
    fill_radial(cr, 22, 7.5, 7, hex(0xffffff), p.slab);
    stroke_ink(cr, line);
    for (double x : {22.0, 26.5}) {
        ellipse_path(cr, x, 8.5, 0.9, 1.1);
        set_color(cr, ink);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 24, 10.5);
    cairo_line_to(cr, 30, 11.5);
    cairo_line_to(cr, 24, 12.3);
    cairo_close_path(cr);
    fill_outline(cr, hex(0xff8a2a), 1);
}

void crystal(cairo_t* cr, const Rgba colour) {
    ground_shadow(cr, 24, 10);
    struct Shard {
        double x, w, h, lean;
    };
    // Here w is half the width, and lean shifts the top while the base stays put, so the side
    // shards tilt outwards. The tallest comes last to stand in front: its tip is at 24 - 20 = 4
    // and its shoulders at 24 - 16 = 8.
    for (const Shard& s : {Shard{17, 5, 11, -3}, Shard{31, 5, 12, 3}, Shard{24, 7, 20, 0}}) {
        cairo_move_to(cr, s.x - s.w, ground + 1);
        cairo_line_to(cr, s.x - s.w + s.lean, ground - s.h * 0.8);
        cairo_line_to(cr, s.x + s.lean, ground - s.h);
        cairo_line_to(cr, s.x + s.w + s.lean, ground - s.h * 0.8);
        cairo_line_to(cr, s.x + s.w, ground + 1);
        cairo_close_path(cr);
        fill_vertical(cr, ground - s.h, ground, lighter(colour, 0.55), darker(colour, 0.1));
        stroke_ink(cr, line);
        // The glint's upper end takes half the lean, so it tilts with its shard.
        cairo_move_to(cr, s.x + s.lean * 0.5 - s.w * 0.3, ground - s.h * 0.75);
        cairo_line_to(cr, s.x - s.w * 0.3, ground - 2);
        cairo_set_line_width(cr, 1.3);
        set_color(cr, hex(0xffffff, 0.75));
        cairo_stroke(cr);
    }
}

void cactus(cairo_t* cr, const WorldPalette& p) {
    ground_shadow(cr, 24, 8);
    const Rgba green = p.accent;
    // Strokes an elbow, sideways by dx and then up, with the same ink-then-colour layering as
    // stem; the context's round joins soften the corner.
    auto arm = [&](double x0, double y0, double dx, double up) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x0 + dx, y0);
        cairo_line_to(cr, x0 + dx, y0 - up);
        cairo_set_line_width(cr, 5 + 2 * line);
        set_color(cr, ink);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 5);
        set_color(cr, green);
        cairo_stroke(cr);
    };
    // Both arms start at x = 24, inside the trunk's 20 to 28, so the trunk drawn next hides their
    // inner ends.
    arm(24, 15, -8, 6);
    arm(24, 12, 8, 7);
    rounded_rect_path(cr, 20, 2, 8, 24, 4);
    // The shading runs sideways to make the trunk look round, which fill_vertical cannot do, so
    // the gradient is built here.
    cairo_pattern_t* shade = cairo_pattern_create_linear(20, 0, 28, 0);
    const Rgba lit = lighter(green, 0.25), dark = darker(green, 0.3);
    cairo_pattern_add_color_stop_rgb(shade, 0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    stroke_ink(cr, line);
    cairo_move_to(cr, 24, 5);
    cairo_line_to(cr, 24, 22);
    cairo_set_line_width(cr, 1);
    set_color(cr, with_alpha(darker(green, 0.45), 0.8));
    cairo_stroke(cr);
    ellipse_path(cr, 24, 2.5, 2.2, 1.8);
    fill_outline(cr, hex(0xff6a8a), 1.2);
}

void skull_rock(cairo_t* cr, const WorldPalette& p) {
    ground_shadow(cr, 24, 12);
    cairo_move_to(cr, 11, ground + 1);
    cairo_curve_to(cr, 9, 14, 16, 8, 24, 8);
    cairo_curve_to(cr, 33, 8, 39, 14, 37, ground + 1);
    cairo_close_path(cr);
    fill_vertical(cr, 8, 25, lighter(p.slab, 0.15), p.slab_dark);
    stroke_ink(cr, line);
    // the bleached skull resting on the rock
    ellipse_path(cr, 24, 12, 6.5, 5.5);
    // Cranium and jaw share one path and are filled together, but fill_outline strokes last, so
    // the lines where they cross stay visible.
    rounded_rect_path(cr, 20.5, 14, 7, 5, 2);
    fill_outline(cr, hex(0xfff6e6), 1.5);
    for (double x : {21.5, 26.5}) {
        ellipse_path(cr, x, 12, 1.6, 1.8);
        set_color(cr, ink);
        cairo_fill(cr);
    }
    // The sign of side mirrors one horn into two. Both stay on the path, so the two strokes below
    // colour the pair at once, leaving 1 px of ink on each side.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 24 + side * 6, 9);
        cairo_curve_to(cr, 24 + side * 10, 8, 24 + side * 11, 5, 24 + side * 10, 3);
    }
    cairo_set_line_width(cr, 3.8);
    set_color(cr, ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.8);
    set_color(cr, hex(0xfff6e6));
    cairo_stroke(cr);
}

void antenna(cairo_t* cr, const WorldPalette& p) {
    ground_shadow(cr, 24, 8);
    rounded_rect_path(cr, 17, 20, 14, 5, 2);
    fill_outline(cr, lighter(p.slab, 0.3), line);
    stem(cr, 24, 20, 24, 6, 1.6, hex(0xc8ccdc));
    // a small dish on the mast, turned up to the sky
    cairo_save(cr);
    cairo_translate(cr, 27, 14);
    // A negative angle turns counter-clockwise on screen, about 34 degrees, so the open side faces
    // up and left. The restore comes before the fill, so the gradient's 8 to 20 are picture rows
    // rather than tilted ones.
    cairo_rotate(cr, -0.6);
    cairo_move_to(cr, -7, 0);
    cairo_curve_to(cr, -5, 6, 5, 6, 7, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    fill_vertical(cr, 8, 20, hex(0xe6e8f4), hex(0x8a8fb8));
    stroke_ink(cr, line);
    // the blinking beacon on top
    ellipse_path(cr, 24, 4.5, 3.4, 3.4);
    set_color(cr, with_alpha(p.accent2, 0.35));
    cairo_fill(cr);
    ellipse_path(cr, 24, 4.5, 2.1, 2.1);
    fill_outline(cr, p.accent2, 1.2);
}

// An alien sprout: two curling stems, each holding up a glowing bulb.
void glow_sprout(cairo_t* cr, const WorldPalette& p) {
    ground_shadow(cr, 24, 9);
    // The stems end slightly below the bulb centres, at 9 under 8 and 5 under 4.5, so the bulbs
    // painted later cover their tips.
    stem(cr, 22, ground, 16, 9, 1.8, hex(0x8ae0b0));
    stem(cr, 26, ground, 32, 5, 1.8, hex(0x8ae0b0));
    for (auto [x, y, r, c] : {std::tuple{16.0, 8.0, 4.2, p.accent}, std::tuple{32.0, 4.5, 3.6, p.accent2}}) {
        ellipse_path(cr, x, y, r + 2.5, r + 2.5);
        set_color(cr, with_alpha(c, 0.3));
        cairo_fill(cr);
        ellipse_path(cr, x, y, r, r);
        fill_radial(cr, x - r * 0.4, y - r * 0.4, r * 1.6, lighter(c, 0.6), c);
        stroke_ink(cr, line);
    }
}

// A little gold star standing on one point beside a sparkle: it belongs to
// no world in particular, so it suits the platforms of all five.
void lucky_star(cairo_t* cr) {
    ground_shadow(cr, 22, 8);
    // With a turn of 0 one tip points straight up and the two lower tips carry the star: they end
    // at 14.5 + 8.1 = 22.6, or 23.5 with half the outline, just above row 24.
    star_path(cr, 22, ground - 9.5, 10, 4.6, 5, 0);
    fill_radial(cr, 19, ground - 13, 13, hex(0xfff3a0), hex(0xf0a81a));
    stroke_ink(cr, line);
    highlight(cr, 19.5, ground - 13, 2, 1.3, -30, 0.8);
    star_path(cr, 36, ground - 14, 4.5, 1.2, 4, 0);
    fill_outline(cr, hex(0xffffff), 1.0);
}

// Picks the drawing by the palette's world, not by the skin number, so palette_of alone decides
// which skin gets which pair. A which of 1 takes the first drawing and any other value the second.
// A world without a case here would leave the picture blank.
void decoration(cairo_t* cr, int skin, int which) {
    const WorldPalette& p = palette_of(skin);
    switch (p.world) {
        case World::meadow: which == 1 ? flower(cr, p) : mushroom(cr, p); break;
        case World::candy: which == 1 ? lollipop(cr, p) : cupcake(cr, p); break;
        case World::ice: which == 1 ? snow_lump(cr, p) : crystal(cr, p.accent2); break;
        case World::desert: which == 1 ? cactus(cr, p) : skull_rock(cr, p); break;
        case World::space: which == 1 ? glow_sprout(cr, p) : antenna(cr, p); break;
    }
}

// Gives all eleven decorations the same size and origin, so they can stand in for one another on a
// platform.
SpriteArt deco_sprite(const std::string& name) { return sprite_shape(name, deco_w, deco_h, 24, 4); }

}  // namespace

// Appends the ten skin sprites in order of skin and then variant, "spr_platform_decoration_1_1" to
// "spr_platform_decoration_5_2", followed by the common one. The names are built from the loop
// counters, so changing the ranges changes which sprites exist.
void add_decoration_sprites(SpriteList& out) {
    for (int skin = 1; skin <= 5; ++skin)
        for (int which = 1; which <= 2; ++which) {
            SpriteArt s = deco_sprite("spr_platform_decoration_" + std::to_string(skin) + "_" + std::to_string(which));
            Image img(deco_w, deco_h);
            // The temporary Pen lives until the end of this statement, so the context is released
            // before the image moves on. Image owns its surface through a unique_ptr and can only
            // be moved, not copied.
            decoration(Pen(img), skin, which);
            s.images.push_back(std::move(img));
            out.push_back(std::move(s));
        }
    SpriteArt common = deco_sprite("spr_platform_decoration_common");
    Image img(deco_w, deco_h);
    lucky_star(Pen(img));
    common.images.push_back(std::move(img));
    out.push_back(std::move(common));
}

}  // namespace art
