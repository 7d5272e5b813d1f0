// The full-screen backdrop of each world skin: a gradient sky and calm far
// scenery, soft enough that white outlined text reads on it. The climb is
// high above the ground, so the bottom of every backdrop is a bank of cloud
// (or nebula) below the scenery: the tiled layer drifting over it reads as
// more sky, never as clouds lying on the grass.
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "builders.hpp"
#include "rng.hpp"
#include "world_palette.hpp"

namespace art {

namespace {

// All coordinates below are in this 480 by 854 picture, with y growing downward.
constexpr int view_w = 480, view_h = 854;
constexpr double far_line = 1.6;  // far scenery gets a thinner, softer outline
constexpr Rgba far_ink = with_alpha(ink, 0.35);

void sky(cairo_t* cr, const WorldPalette& p) {
    cairo_rectangle(cr, 0, 0, view_w, view_h);
    fill_vertical(cr, 0, view_h, p.sky_top, p.sky_bottom);
    // Drops any leftover path so the sky's rectangle cannot join the next shape.
    cairo_new_path(cr);
}

// The colour keeps its red, green and blue and fades only in alpha, reaching zero at radius r. The
// last stop carries on outside the circle, so painting the whole surface changes nothing there.
void glow(cairo_t* cr, double x, double y, double r, Rgba c) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// A band of rolling hills whose tops follow a sum of waves around `y`.
void hills(cairo_t* cr, double y, double amp, double freq, double phase, Rgba top, Rgba bottom) {
    // The outline starts and ends outside the picture, so its sides and bottom edge never show as
    // lines. The two wave weights add up to 1, which keeps the crest within amp of y: 650 with 26
    // stays between 624 and 676.
    cairo_move_to(cr, -10, view_h + 10);
    for (int x = -10; x <= view_w + 10; x += 6)
        cairo_line_to(cr, x,
                      y - amp * (0.6 * std::sin(x * freq + phase) + 0.4 * std::sin(x * freq * 2.3 + phase * 1.7)));
    cairo_line_to(cr, view_w + 10, view_h + 10);
    cairo_close_path(cr);
    fill_vertical(cr, y - amp, view_h, top, bottom);
    stroke_ink(cr, far_line, far_ink);
}

// The three ellipses are filled as one path, so the translucent white does not double where they
// overlap.
void soft_cloud(cairo_t* cr, double x, double y, double s, double alpha) {
    ellipse_path(cr, x, y, 34 * s, 14 * s);
    ellipse_path(cr, x - 18 * s, y - 6 * s, 16 * s, 13 * s);
    ellipse_path(cr, x + 10 * s, y - 12 * s, 20 * s, 17 * s);
    set_color(cr, hex(0xffffff, alpha));
    cairo_fill(cr);
}

// x and y mark the foot of the trunk. The crown is drawn second and reaches down to 9 * s above
// the foot, which hides the trunk's top at 14 * s.
void round_tree(cairo_t* cr, double x, double y, double s, Rgba leaves) {
    rounded_rect_path(cr, x - 2.5 * s, y - 14 * s, 5 * s, 14 * s, 2 * s);
    fill_outline(cr, hex(0x8a5a32), far_line, far_ink);
    ellipse_path(cr, x, y - 20 * s, 11 * s, 11 * s);
    fill_radial(cr, x - 4 * s, y - 24 * s, 14 * s, lighter(leaves, 0.3), darker(leaves, 0.15));
    stroke_ink(cr, far_line, far_ink);
}

// Painted from back to front: sun, clouds, far hills, trees, then the near hills over them.
void meadow(cairo_t* cr, const WorldPalette& p) {
    glow(cr, 380, 120, 170, hex(0xfff6b0, 0.75));
    ellipse_path(cr, 380, 120, 38, 38);
    fill_radial(cr, 370, 110, 44, hex(0xfffbe0), hex(0xffe066));
    stroke_ink(cr, far_line, with_alpha(hex(0xe0a020), 0.6));
    soft_cloud(cr, 110, 210, 1.3, 0.55);
    soft_cloud(cr, 340, 330, 1.0, 0.45);
    soft_cloud(cr, 160, 470, 0.8, 0.35);
    hills(cr, 650, 26, 0.011, 0.5, lighter(p.far, 0.25), p.far);
    for (auto [x, y, s] : {std::array{70.0, 662.0, 1.0}, std::array{300.0, 648.0, 1.2}, std::array{420.0, 664.0, 0.9}})
        round_tree(cr, x, y, s, p.far);
    hills(cr, 720, 22, 0.015, 2.2, lighter(p.near, 0.2), darker(p.near, 0.1));
}

// A gumdrop hill: a sugared dome on a flat base.
void gumdrop(cairo_t* cr, double x, double base, double w, double h, Rgba colour, Rng& rng) {
    // The dome's path is built anew for the fill, the clip and the outline, since clipping uses it
    // up. The curve peaks at three quarters of its control height, 0.75 * 1.25 = 0.9375 of h, so a
    // gumdrop with h 210 stands about 197 high.
    auto dome = [&] {
        cairo_move_to(cr, x - w, base);
        cairo_curve_to(cr, x - w, base - h * 1.25, x + w, base - h * 1.25, x + w, base);
        cairo_close_path(cr);
    };
    dome();
    fill_vertical(cr, base - h, base, lighter(colour, 0.25), colour);
    cairo_new_path(cr);
    cairo_save(cr);
    dome();
    cairo_clip(cr);
    // The number of sugar dots follows the area: 110 * 170 / 260 gives 71. They are scattered over
    // the whole bounding box, and the clip cuts off those that miss the dome.
    for (int i = 0; i < static_cast<int>(w * h / 260); ++i) {
        ellipse_path(cr, x + rng.uniform(-w, w), base - rng.uniform(0, h), 1.6, 1.6);
        set_color(cr, hex(0xffffff, 0.7));
        cairo_fill(cr);
    }
    highlight(cr, x - w * 0.45, base - h * 0.7, w * 0.16, h * 0.1, -30, 0.45);
    cairo_restore(cr);
    dome();
    stroke_ink(cr, far_line, far_ink);
}

void candy(cairo_t* cr, const WorldPalette& p) {
    // One generator serves the background dots and then the three gumdrops in turn, so changing a
    // count or the order of calls also moves the sugar drawn after it.
    Rng rng(8);
    for (int i = 0; i < 26; ++i) {
        ellipse_path(cr, rng.uniform(0, view_w), rng.uniform(0, 600), 14, 14);
        set_color(cr, hex(0xffffff, 0.16));
        cairo_fill(cr);
    }
    // a striped candy cane leaning over the gumdrops
    cairo_save(cr);
    // The origin is the top of the cane's shaft, where the hook begins. The shaft runs 300 down,
    // and the turn of 0.18 radians swings its foot left to about (306, 765), below the top of the
    // cloud bank at 750.
    cairo_translate(cr, 360, 470);
    cairo_rotate(cr, 0.18);
    cairo_move_to(cr, 0, 300);
    cairo_line_to(cr, 0, 0);
    cairo_arc_negative(cr, -38, 0, 38, 0, std::numbers::pi);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 22);
    set_color(cr, far_ink);
    // The path is kept for the next strokes. The pale one is 19 wide over 22, which leaves 1.5 of
    // ink on each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 19);
    set_color(cr, hex(0xfff4fa));
    cairo_stroke_preserve(cr);
    const double dash[] = {12, 12};
    cairo_set_dash(cr, dash, 2, 0);
    set_color(cr, hex(0xff5f9f));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_restore(cr);
    // gumdrop hills, far ones first
    gumdrop(cr, 70, 720, 110, 170, hex(0xc9a8f0), rng);
    gumdrop(cr, 420, 720, 120, 150, p.accent, rng);
    gumdrop(cr, 230, 730, 130, 210, hex(0xff9fc8), rng);
    // lollipop trees
    for (auto [x, y] : {std::array{40.0, 720.0}, std::array{150.0, 714.0}, std::array{330.0, 716.0}}) {
        rounded_rect_path(cr, x - 2, y - 40, 4, 40, 2);
        fill_outline(cr, hex(0xffffff), far_line, far_ink);
        ellipse_path(cr, x, y - 48, 14, 14);
        fill_outline(cr, p.accent2, far_line, far_ink);
        ellipse_path(cr, x, y - 48, 7, 7);
        stroke_ink(cr, 3, hex(0xffffff, 0.8));
    }
}

void ice(cairo_t* cr, const WorldPalette& p) {
    // aurora ribbons
    for (int band = 0; band < 3; ++band) {
        // Each ribbon lies 40 lower than the one before and is 6 thinner: widths 26, 20 and 14.
        // The ends lie outside the picture.
        cairo_move_to(cr, -10, 140 + band * 40);
        for (int x = -10; x <= view_w + 10; x += 10)
            cairo_line_to(cr, x, 140 + band * 40 + std::sin(x * 0.012 + band) * 30);
        cairo_set_line_width(cr, 26 - band * 6);
        set_color(cr, band % 2 ? hex(0x9ff7d8, 0.22) : hex(0xc8f0ff, 0.28));
        cairo_stroke(cr);
    }
    // far mountains with snow caps
    for (auto [x, h, w] :
         {std::array{60.0, 330.0, 150.0}, std::array{410.0, 350.0, 160.0}, std::array{230.0, 410.0, 170.0}}) {
        const double base = 780;
        cairo_move_to(cr, x - w, base);
        cairo_line_to(cr, x, base - h);
        cairo_line_to(cr, x + w, base);
        cairo_close_path(cr);
        fill_vertical(cr, base - h, base, lighter(p.far, 0.3), p.far);
        stroke_ink(cr, far_line, far_ink);
        // The cap's lower corners sit exactly on the slopes: at 0.7 of the height the mountain's
        // half width is 0.3 of w. With h 410 and w 170 they are at y 493, 51 to either side of the
        // peak. The two factors must keep adding up to 1.
        cairo_move_to(cr, x - w * 0.3, base - h * 0.7);
        cairo_line_to(cr, x, base - h);
        cairo_line_to(cr, x + w * 0.3, base - h * 0.7);
        cairo_line_to(cr, x + w * 0.12, base - h * 0.64);
        cairo_line_to(cr, x, base - h * 0.72);
        cairo_line_to(cr, x - w * 0.14, base - h * 0.63);
        cairo_close_path(cr);
        fill_outline(cr, hex(0xffffff), far_line, far_ink);
    }
    hills(cr, 735, 10, 0.02, 1.9, hex(0xf4fbff), lighter(p.far, 0.4));
    // snowy pines
    for (auto [x, y, s] : {std::array{40.0, 740.0, 1.0}, std::array{120.0, 748.0, 0.8}, std::array{350.0, 742.0, 1.1},
                           std::array{440.0, 750.0, 0.85}}) {
        for (int tier = 0; tier < 3; ++tier) {
            // At scale 1 the tiers start 14 apart and are 20 high, so each overlaps the next by 6,
            // with half widths 18, 14 and 10. All three go into one path before it is filled.
            double ty = y - 14 * s - tier * 14 * s, tw = (18 - tier * 4) * s;
            cairo_move_to(cr, x - tw, ty);
            cairo_line_to(cr, x, ty - 20 * s);
            cairo_line_to(cr, x + tw, ty);
            cairo_close_path(cr);
        }
        fill_union_outline(cr, hex(0x3a8a8a), far_line, far_ink);
    }
}

void desert(cairo_t* cr, const WorldPalette& p) {
    // the setting sun, striped, sinking behind the mesas
    glow(cr, 240, 560, 260, hex(0xfff0a0, 0.6));
    cairo_save(cr);
    ellipse_path(cr, 240, 560, 110, 110);
    // The clip keeps the gradient and the bars inside the disc until the restore. The gradient's
    // range of 450 to 670 is the disc's own height.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 440, view_w, 240);
    fill_vertical(cr, 450, 670, hex(0xfff3a0), hex(0xff9a4a));
    cairo_new_path(cr);
    // The bars begin at the sun's middle and thicken from 5 to 11 at a fixed step of 18, so the
    // gaps between them shrink from 13 to 8.5 toward the horizon.
    for (int i = 0; i < 5; ++i) cairo_rectangle(cr, 0, 560 + i * 18, view_w, 5 + i * 1.5);
    set_color(cr, with_alpha(p.sky_top, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
    // mesas
    struct Mesa {
        double x0, x1, top;
    };
    for (const Mesa& m : {Mesa{-20, 130, 560}, Mesa{330, 500, 590}}) {
        // The outer sides lie beyond the picture's edges. The hills drawn next crest between 680
        // and 720 and so cover the flat bases at 720.
        cairo_move_to(cr, m.x0, 720);
        cairo_line_to(cr, m.x0 + 25, m.top + 20);
        cairo_line_to(cr, m.x0 + 40, m.top);
        cairo_line_to(cr, m.x1 - 40, m.top);
        cairo_line_to(cr, m.x1 - 25, m.top + 20);
        cairo_line_to(cr, m.x1, 720);
        cairo_close_path(cr);
        fill_vertical(cr, m.top, 720, lighter(p.far, 0.1), darker(p.far, 0.15));
        stroke_ink(cr, far_line, far_ink);
    }
    hills(cr, 700, 20, 0.012, 1.4, lighter(p.near, 0.15), p.near);
    // saguaro silhouettes
    for (auto [x, y, s] : {std::array{80.0, 720.0, 1.0}, std::array{400.0, 716.0, 0.8}}) {
        // Trunk first, then an upright arm and its crossbar on the left and the same on the right.
        // Each crossbar runs into the trunk and its arm, so the five pieces form one shape.
        rounded_rect_path(cr, x - 6 * s, y - 70 * s, 12 * s, 72 * s, 6 * s);
        rounded_rect_path(cr, x - 24 * s, y - 50 * s, 10 * s, 28 * s, 5 * s);
        rounded_rect_path(cr, x - 24 * s, y - 28 * s, 24 * s, 9 * s, 4.5 * s);
        rounded_rect_path(cr, x + 14 * s, y - 58 * s, 10 * s, 30 * s, 5 * s);
        rounded_rect_path(cr, x, y - 36 * s, 24 * s, 9 * s, 4.5 * s);
        fill_union_outline(cr, darker(p.accent, 0.25), far_line, far_ink);
    }
}

void space(cairo_t* cr, const WorldPalette& p) {
    glow(cr, 120, 260, 220, with_alpha(p.accent2, 0.22));
    glow(cr, 380, 520, 240, with_alpha(p.accent, 0.16));
    Rng rng(9);
    for (int i = 0; i < 150; ++i) {
        double r = rng.uniform(0.5, 1.6);
        ellipse_path(cr, rng.uniform(0, view_w), rng.uniform(0, view_h), r, r);
        set_color(cr, hex(0xffffff, rng.uniform(0.4, 0.95)));
        cairo_fill(cr);
    }
    for (int i = 0; i < 10; ++i) {
        star_path(cr, rng.uniform(10, 470), rng.uniform(10, 700), 5, 1.2, 4, 0);
        set_color(cr, hex(0xffffff, 0.9));
        cairo_fill(cr);
    }
    // a ringed planet
    const double px = 350, py = 230;
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, -0.35);
    // The whole ring is drawn first and the planet then covers its middle. The dark stroke of 11
    // under the 7 leaves an edge of 2 on both sides.
    ellipse_path(cr, 0, 0, 88, 20);
    stroke_ink(cr, 11, with_alpha(ink, 0.5));
    ellipse_path(cr, 0, 0, 88, 20);
    stroke_ink(cr, 7, hex(0xffc890, 0.9));
    cairo_restore(cr);
    ellipse_path(cr, px, py, 52, 52);
    fill_radial(cr, px - 20, py - 20, 70, hex(0xffa8c8), hex(0xb0408a));
    stroke_ink(cr, far_line, far_ink);
    cairo_save(cr);
    ellipse_path(cr, px, py, 52, 52);
    cairo_clip(cr);
    // Five bands, 18 apart and 6 high, centred on the planet. They run wider than the disc and
    // rely on the clip to end at its rim.
    for (int b = -2; b <= 2; ++b) {
        cairo_rectangle(cr, px - 60, py + b * 18 - 3, 120, 6);
    }
    set_color(cr, hex(0xffffff, 0.18));
    cairo_fill(cr);
    cairo_restore(cr);
    // the front of the ring passes over the planet
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, -0.35);
    // The clip is set in the ring's tilted frame, so it keeps exactly the half below the ring's
    // long axis. Its 100 by 40 reach leaves room for the stroke, which extends to 93.5 and 25.5.
    // Move, turn and ellipse must match the first pass, or the halves will not meet.
    cairo_rectangle(cr, -100, 0, 200, 40);
    cairo_clip(cr);
    ellipse_path(cr, 0, 0, 88, 20);
    stroke_ink(cr, 11, with_alpha(ink, 0.5));
    ellipse_path(cr, 0, 0, 88, 20);
    stroke_ink(cr, 7, hex(0xffc890, 0.9));
    cairo_restore(cr);
    // a small cratered moon
    ellipse_path(cr, 90, 520, 30, 30);
    // The gradient's centre lies up and to the left, as on the planet, so both look lit from the
    // same side.
    fill_radial(cr, 80, 510, 40, hex(0xe8e8f8), hex(0x8a8ab0));
    stroke_ink(cr, far_line, far_ink);
    for (auto [x, y, r] : {std::array{82.0, 512.0, 6.0}, std::array{100.0, 530.0, 4.0}, std::array{96.0, 506.0, 3.0}}) {
        ellipse_path(cr, x, y, r, r);
        set_color(cr, hex(0x6a6a90, 0.5));
        cairo_fill(cr);
    }
}

// The bank of cloud below the scenery: a haze that thickens downward, then
// two rows of soft puffs, in the sky's own light colour (a nebula in space).
void cloud_bank(cairo_t* cr, const WorldPalette& p) {
    const Rgba bank = p.world == World::space ? mix(p.sky_bottom, p.accent2, 0.35) : lighter(p.sky_bottom, 0.6);
    cairo_rectangle(cr, 0, 560, view_w, view_h - 560);
    fill_vertical(cr, 560, view_h, with_alpha(bank, 0), with_alpha(bank, 0.7));
    cairo_new_path(cr);
    // Seeding from the world gives the puffs a layout that depends on the skin's world.
    Rng rng(static_cast<std::uint64_t>(p.world) * 17);
    for (int row = 0; row < 2; ++row) {
        const double top = 750 + row * 45;
        cairo_rectangle(cr, -10, top, view_w + 20, view_h);
        // Steps of 40 to 70 against half widths of 28.8 to 48 let most neighbours overlap. Where
        // they do not, the rectangle behind closes the gap with its flat top. The highest puff of
        // the first row reaches 750 - 4 - 30 = 716.
        for (double x = -20; x < view_w + 40; x += rng.uniform(40, 70)) {
            const double r = rng.uniform(24, 40);
            ellipse_path(cr, x, top + rng.uniform(-4, 8), r * 1.2, r * 0.75);
        }
        // The second row starts 45 lower and is lighter, so it stands in front of the first.
        fill_union_outline(cr, row == 0 ? bank : lighter(bank, 0.35), far_line, far_ink);
    }
}

}  // namespace

void add_backdrop_sprites(SpriteList& out) {
    for (int skin = 1; skin <= 5; ++skin) {
        const WorldPalette& p = palette_of(skin);
        // The origin and collision box stay at zero: the picture is anchored at its top left and
        // never collides.
        SpriteArt s;
        s.name = "spr_background_" + std::to_string(skin) + "_1";
        s.width = view_w;
        s.height = view_h;
        Image img(view_w, view_h);
        {
            // The pen's scope ends before the image it draws on is moved into the sprite.
            Pen pen(img);
            // The order matters: the sky covers the whole picture, the scenery goes on top, and
            // the cloud bank comes last to hide the scenery's lower edge.
            sky(pen, p);
            paint_world(pen, p, {meadow, candy, ice, desert, space});
            cloud_bank(pen, p);
        }
        s.images.push_back(std::move(img));
        out.push_back(std::move(s));
    }
}

}  // namespace art
