/*
 * Paints a platform in layers: a world's painter fills the slab inside a clip, the ink outline
 * goes over it, and the fragile variant then gets its cracks and chips. The painters draw past the
 * slab's rounded edge and count on draw_platform's clip to trim them. They share the current path
 * of one cairo context, so each shape has to be filled, stroked or dropped before the next begins.
 * The crack lines come from crack_x, a pure function of crack and height, so other callers get the
 * same edges.
 */
#include "platform_art.hpp"

#include <cmath>
#include <numbers>

#include "rng.hpp"
#include "world_palette.hpp"

namespace art {

namespace {

// The 2.5 px outline is centred on this path, so it reaches 1.25 px outwards and stops 0.25 px
// inside the 96 x 24 box.
constexpr double slab_x = 1.5, slab_y = 1.5, slab_w = platform_w - 3, slab_h = platform_h - 3, slab_r = 8;
constexpr double outline = 2.5;

void slab_path(cairo_t* cr) { rounded_rect_path(cr, slab_x, slab_y, slab_w, slab_h, slab_r); }

// A wavy band along the top of the slab, its lower edge scalloped.
void top_band_path(cairo_t* cr, double depth, int bumps) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, platform_w, 0);
    cairo_line_to(cr, platform_w, depth);
    double step = static_cast<double>(platform_w) / bumps;
    // Runs from right to left because the path already stands at the right edge. With 6 bumps each
    // is 16 px wide, and control points 4 px down make its curve sag 3 px below depth.
    for (int i = bumps; i > 0; --i) {
        double x1 = i * step, x0 = (i - 1) * step;
        cairo_curve_to(cr, x1 - step * 0.2, depth + 4, x0 + step * 0.2, depth + 4, x0, depth);
    }
    cairo_close_path(cr);
}

void meadow(cairo_t* cr, const WorldPalette& p) {
    slab_path(cr);
    fill_vertical(cr, 6, 24, p.slab, p.slab_dark);
    // Drops the slab's path, which would otherwise join the next shapes and be filled again with
    // them.
    cairo_new_path(cr);
    // The fixed seed repeats the same speckles on every run. The blades below draw from the same
    // sequence, so changing the number of speckles also moves the blades.
    Rng rng(11);
    for (int i = 0; i < 9; ++i) {
        ellipse_path(cr, rng.uniform(8, 88), rng.uniform(13, 20), rng.uniform(1.5, 2.6), rng.uniform(1.0, 1.8));
        set_color(cr, with_alpha(darker(p.slab_dark, 0.25), 0.7));
        cairo_fill(cr);
    }
    top_band_path(cr, 7, 6);
    fill_vertical(cr, 0, 11, lighter(p.slab_top, 0.3), darker(p.slab_top, 0.15));
    cairo_set_line_width(cr, 1.6);
    set_color(cr, with_alpha(darker(p.slab_top, 0.5), 0.9));
    cairo_stroke(cr);
    // a few blades poking up from the turf
    for (int i = 0; i < 7; ++i) {
        double x = 9 + i * 13 + rng.uniform(-2, 2);
        cairo_move_to(cr, x - 2, 6);
        cairo_line_to(cr, x, 2.5);
        cairo_line_to(cr, x + 2, 6);
        set_color(cr, lighter(p.slab_top, 0.45));
        cairo_fill(cr);
    }
}

void candy(cairo_t* cr, const WorldPalette& p) {
    slab_path(cr);
    fill_vertical(cr, 2, 24, p.slab, p.slab_dark);
    cairo_new_path(cr);
    // candy-cane stripes
    for (int i = -2; i < 12; ++i) {
        // Stripes are 5 px wide, 11 px apart and lean 12 px to the right going up. Starting left
        // of the slab fills its upper left corner: stripe -1 stands at x -11 at the bottom but
        // reaches x 1 at the top.
        double x = i * 11;
        cairo_move_to(cr, x, 24);
        cairo_line_to(cr, x + 5, 24);
        cairo_line_to(cr, x + 17, 0);
        cairo_line_to(cr, x + 12, 0);
        cairo_close_path(cr);
    }
    set_color(cr, hex(0xffffff, 0.75));
    cairo_fill(cr);
    // icing with drips
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, platform_w, 0);
    cairo_line_to(cr, platform_w, 7);
    // Each entry is a drip's centre x and its length, listed from right to left since the path
    // comes from the right edge; a new drip must keep that order and stay clear of its neighbours.
    // The curve sinks 7/8 of the length below y 7, so length 10 ends at y 15.75.
    const double drips[][2] = {{84, 5}, {70, 9}, {55, 4}, {38, 10}, {22, 5}, {10, 8}};
    double prev = platform_w;
    for (auto [x, len] : drips) {
        cairo_curve_to(cr, prev - 3, 7, x + 4, 7, x + 3, 7 + len * 0.5);
        cairo_curve_to(cr, x + 3, 7 + len, x - 3, 7 + len, x - 3, 7 + len * 0.5);
        cairo_curve_to(cr, x - 3, 7, x - 5, 7, x - 6, 7);
        prev = x - 6;
    }
    cairo_line_to(cr, 0, 7);
    cairo_close_path(cr);
    fill_vertical(cr, 0, 12, p.slab_top, darker(p.slab_top, 0.06));
    cairo_set_line_width(cr, 1.4);
    set_color(cr, with_alpha(p.slab_dark, 0.6));
    cairo_stroke(cr);
    Rng rng(22);
    const Rgba sprinkles[] = {p.accent, p.accent2, hex(0x8fb8ff), hex(0xffffff)};
    for (int i = 0; i < 10; ++i) {
        double x = 6 + i * 9 + rng.uniform(-2, 2), y = rng.uniform(2.5, 5.5);
        sprinkle(cr, x, y, rng.uniform(0, std::numbers::pi), 4, 1.4, sprinkles[i % 4]);
    }
}

void ice(cairo_t* cr, const WorldPalette& p) {
    slab_path(cr);
    fill_vertical(cr, 2, 24, p.slab, p.slab_dark);
    cairo_new_path(cr);
    // facets: pale diagonal glints inside the block
    for (double x : {14.0, 40.0, 67.0}) {
        cairo_move_to(cr, x, 20);
        cairo_line_to(cr, x + 8, 9);
        cairo_line_to(cr, x + 12, 9);
        cairo_line_to(cr, x + 4, 20);
        cairo_close_path(cr);
    }
    set_color(cr, hex(0xffffff, 0.35));
    cairo_fill(cr);
    // snow cap
    top_band_path(cr, 6, 5);
    fill_vertical(cr, 0, 10, p.slab_top, hex(0xe4f4ff));
    cairo_set_line_width(cr, 1.4);
    set_color(cr, with_alpha(p.slab_dark, 0.7));
    cairo_stroke(cr);
    // icicles along the bottom
    for (double x : {20.0, 47.0, 76.0}) {
        cairo_move_to(cr, x - 3, 21);
        cairo_line_to(cr, x, 24);
        cairo_line_to(cr, x + 3, 21);
        set_color(cr, with_alpha(p.accent, 0.9));
        cairo_fill(cr);
    }
}

void desert(cairo_t* cr, const WorldPalette& p) {
    slab_path(cr);
    fill_vertical(cr, 2, 24, p.slab_top, p.slab_dark);
    cairo_new_path(cr);
    // strata: wavy bands of darker stone
    for (int band = 0; band < 3; ++band) {
        double y = 8 + band * 5;
        cairo_move_to(cr, 0, y);
        // Steps of 8 land exactly on x 96, so the line reaches the right edge. The band number
        // shifts the phase, which keeps the three waves from running parallel.
        for (int x = 0; x <= platform_w; x += 8) cairo_line_to(cr, x, y + std::sin(x * 0.13 + band * 1.7) * 1.2);
        cairo_set_line_width(cr, 1.6);
        set_color(cr, with_alpha(darker(p.slab, 0.2 + band * 0.06), 0.8));
        cairo_stroke(cr);
    }
    Rng rng(44);
    for (int i = 0; i < 12; ++i) {
        ellipse_path(cr, rng.uniform(6, 90), rng.uniform(5, 20), 1.0, 0.8);
        set_color(cr, with_alpha(darker(p.slab_dark, 0.3), 0.6));
        cairo_fill(cr);
    }
    // a sunlit top edge
    rounded_rect_path(cr, 4, 3, platform_w - 8, 3, 1.5);
    set_color(cr, hex(0xfff0c8, 0.7));
    cairo_fill(cr);
}

void space(cairo_t* cr, const WorldPalette& p) {
    slab_path(cr);
    fill_vertical(cr, 2, 24, lighter(p.slab, 0.25), p.slab_dark);
    cairo_new_path(cr);
    // the glowing strip
    rounded_rect_path(cr, 12, 10, platform_w - 24, 5, 2.5);
    set_color(cr, with_alpha(p.slab_top, 0.35));
    cairo_set_line_width(cr, 5);
    // The wide pale stroke is the glow, 2.5 px to either side of the strip's edge. The path is
    // kept so that the solid fill can cover the glow's inner half.
    cairo_stroke_preserve(cr);
    set_color(cr, p.slab_top);
    cairo_fill(cr);
    rounded_rect_path(cr, 14, 11, platform_w - 28, 1.5, 0.7);
    set_color(cr, hex(0xffffff, 0.85));
    cairo_fill(cr);
    // panel seams and rivets
    for (double x : {32.0, 64.0}) {
        // Each seam is broken between y 9 and 16 to leave the glowing strip uncut.
        cairo_move_to(cr, x, 3);
        cairo_line_to(cr, x, 9);
        cairo_move_to(cr, x, 16);
        cairo_line_to(cr, x, 22);
    }
    cairo_set_line_width(cr, 1.2);
    set_color(cr, with_alpha(p.slab_dark, 0.9));
    cairo_stroke(cr);
    for (double x : {7.0, 89.0}) {
        ellipse_path(cr, x, 12.5, 1.8, 1.8);
        fill_outline(cr, lighter(p.slab, 0.5), 1.0);
    }
    rounded_rect_path(cr, 6, 3, platform_w - 12, 2, 1);
    set_color(cr, hex(0xffffff, 0.4));
    cairo_fill(cr);
    // a pink beacon in the middle
    ellipse_path(cr, 48, 5.5, 2, 1.5);
    set_color(cr, p.accent2);
    cairo_fill(cr);
}

void cracks(cairo_t* cr) {
    for (int c = 0; c < crack_count; ++c) {
        cairo_move_to(cr, crack_x(c, 0), 0);
        // Steps of 3 px match the zigzag in crack_x, so each point falls on the other side from
        // the one before.
        for (int y = 3; y <= platform_h; y += 3) cairo_line_to(cr, crack_x(c, y), y);
    }
    cairo_set_line_width(cr, 2.4);
    set_color(cr, ink);
    cairo_stroke(cr);
    // small side cracks branching from the main ones
    for (int c = 0; c < crack_count; ++c) {
        double side = c % 2 ? 1 : -1;
        cairo_move_to(cr, crack_x(c, 9), 9);
        cairo_line_to(cr, crack_x(c, 9) + side * 5, 12);
        cairo_line_to(cr, crack_x(c, 9) + side * 7, 17);
    }
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // chips bitten out of the top edge beside each crack
    for (int c = 0; c < crack_count; ++c) {
        double x = crack_x(c, 0);
        cairo_move_to(cr, x - 4, 0);
        cairo_line_to(cr, x - 1, 4);
        cairo_line_to(cr, x + 3, 0);
        cairo_close_path(cr);
    }
    // Clearing makes the chips transparent rather than painting over them. The operator goes back
    // to OVER because later strokes in this state would erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

double crack_x(int crack, double y) {
    const double base[crack_count] = {25, 49, 71};
    // a zigzag that differs per crack
    double zig = std::fmod(std::floor(y / 3), 2) == 0 ? -1.6 : 1.6;
    return base[crack] + zig + std::sin(y * 0.3 + crack * 2.1) * 1.5;
}

void draw_platform(cairo_t* cr, int skin, bool cracked) {
    const WorldPalette& p = palette_of(skin);
    cairo_save(cr);
    slab_path(cr);
    cairo_clip(cr);
    paint_world(cr, p, {meadow, candy, ice, desert, space});
    if (cracked) {
        // the fragile slab is paler, as if hollow
        set_color(cr, hex(0xffffff, 0.18));
        // Paints the whole clip area, so the veil stays on the slab.
        cairo_paint(cr);
    }
    cairo_restore(cr);
    // cairo_clip used up the path, so it is built again. The outline comes after the restore
    // because the clip would cut off its outer half.
    slab_path(cr);
    stroke_ink(cr, outline);
    if (cracked) {
        cairo_save(cr);
        slab_path(cr);
        cairo_clip(cr);
        // Comes after the outline so that the chips can clear part of it.
        cracks(cr);
        cairo_restore(cr);
        // the chips also bite through the outline
        for (int c = 0; c < crack_count; ++c) {
            double x = crack_x(c, 0);
            // Follows the notches cut in cracks(), with the same x offsets, so the two must change
            // together. It is left open at the top, so no line closes the gap.
            cairo_move_to(cr, x - 4, 1.2);
            cairo_line_to(cr, x - 1, 4);
            cairo_line_to(cr, x + 3, 1.2);
        }
        stroke_ink(cr, 1.6);
    }
}

}  // namespace art
