// The wide ground each run starts on, one per world skin, in the same motif
// as that world's platforms; its top edge is the surface the fruit lands on.
// Only the top band is solid; the picture runs on below it past the bottom of
// the first screen, so the run starts on ground, not on a floating slab.
#include <cmath>
#include <numbers>
#include <string>

#include "builders.hpp"
#include "rng.hpp"
#include "world_palette.hpp"

namespace art {

namespace {

// The view's bottom edge lies at most 267 pixels below the floor's top while
// the floor is in sight (the room keeps the camera 160 pixels above it).
constexpr int floor_w = 480, floor_h = 300, floor_solid = 120;

// The ground's outline: a flat top with rounded shoulders, running off the
// bottom of the picture.
void ground_path(cairo_t* cr) { rounded_rect_path(cr, 1.5, 1.5, floor_w - 3, floor_h + 20, 14); }

// A band along the top whose lower edge is scalloped.
void scallop_band(cairo_t* cr, double depth, double bump_w, double bump_h) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, floor_w, 0);
    cairo_line_to(cr, floor_w, depth);
    // Runs right to left, one bump a step, and leaves the painting to the caller. Both control
    // points lie bump_h below depth, so a bump reaches three quarters of that: depth 20 and bump_h
    // 7 go down to 25.25. The widths in use (30, 48 and 80) divide 480, so the last bump ends
    // exactly at x = 0.
    for (double x = floor_w; x > 0; x -= bump_w)
        cairo_curve_to(cr, x - bump_w * 0.2, depth + bump_h, x - bump_w * 0.8, depth + bump_h, x - bump_w, depth);
    cairo_close_path(cr);
}

void flower(cairo_t* cr, double x, double y, Rgba petal, Rgba centre) {
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * std::numbers::pi / 5;
        ellipse_path(cr, x + std::cos(a) * 3.2, y + std::sin(a) * 3.2, 2.6, 2.6);
    }
    // All five petals are in one path by now and get a single paint call; the centre follows so
    // that it covers the place where they meet.
    fill_union_outline(cr, petal, 1.4);
    ellipse_path(cr, x, y, 1.9, 1.9);
    fill_outline(cr, centre, 1.0);
}

// Paints from back to front, so the grass band covers what reaches up under it. All offsets come
// from one generator: adding or removing a draw shifts everything painted after it.
void meadow(cairo_t* cr, const WorldPalette& p) {
    Rng rng(101);
    for (int i = 0; i < 64; ++i) {
        ellipse_path(cr, rng.uniform(10, 470), rng.uniform(40, floor_h - 5), rng.uniform(4, 9), rng.uniform(3, 6));
        // The gradient spans the ground, not the single oval, so ovals near the top come out
        // lighter than deep ones.
        fill_vertical(cr, 30, floor_h, lighter(p.slab_dark, 0.15), darker(p.slab_dark, 0.2));
        stroke_ink(cr, 1.4, with_alpha(ink, 0.5));
    }
    // roots
    for (int i = 0; i < 8; ++i) {
        double x = 30 + i * 60 + rng.uniform(-10, 10);
        // The roots start at y 22, about where the lower edge of the later grass band runs (20 to
        // 25.25), so they seem to hang out of it.
        cairo_move_to(cr, x, 22);
        cairo_curve_to(cr, x + 4, 32, x - 6, 40, x + 2, 52);
        cairo_set_line_width(cr, 2);
        set_color(cr, with_alpha(darker(p.slab_dark, 0.3), 0.6));
        cairo_stroke(cr);
    }
    scallop_band(cr, 20, 30, 7);
    fill_vertical(cr, 0, 28, lighter(p.slab_top, 0.3), darker(p.slab_top, 0.15));
    stroke_ink(cr, 2, with_alpha(darker(p.slab_top, 0.55), 1));
    for (int i = 0; i < 40; ++i) {
        // Centres stand 12 px apart and move by at most 3 px each, so at least 6 px remain between
        // them; blades 5 px wide therefore don't touch.
        double x = 6 + i * 12 + rng.uniform(-3, 3);
        cairo_move_to(cr, x - 2.5, 12);
        cairo_line_to(cr, x + rng.uniform(-1, 1), 4);
        cairo_line_to(cr, x + 2.5, 12);
        set_color(cr, lighter(p.slab_top, 0.45));
        cairo_fill(cr);
    }
    for (int i = 0; i < 9; ++i)
        flower(cr, 25 + i * 53 + rng.uniform(-8, 8), rng.uniform(11, 17), i % 2 ? p.accent : hex(0xffffff), p.accent2);
}

void candy(cairo_t* cr, const WorldPalette& p) {
    // cake layers under the sponge, down the whole picture: cream, then
    // chocolate dotted with berries, then sponge again
    Rng rng(202);
    // Each round paints 10 px of cream and 60 px of chocolate and leaves 50 px of the base fill
    // bare as sponge: 58 to 68, 68 to 128, 128 to 178. The third round starts at 298 and shows
    // only 2 px, but its berries still take numbers from the generator, so a changed bound would
    // also move the drips and sprinkles.
    for (double top = 58; top < floor_h; top += 120) {
        cairo_rectangle(cr, 0, top, floor_w, 10);
        set_color(cr, hex(0xfff6e8));
        cairo_fill_preserve(cr);
        stroke_ink(cr, 1.6, with_alpha(ink, 0.4));
        cairo_rectangle(cr, 0, top + 10, floor_w, 60);
        fill_vertical(cr, top + 10, top + 70, hex(0x9a5a3a), hex(0x6a3a24));
        stroke_ink(cr, 1.6, with_alpha(ink, 0.4));
        for (int i = 0; i < 16; ++i) {
            ellipse_path(cr, 15 + i * 30 + rng.uniform(-5, 5), top + rng.uniform(26, 54), 6, 4);
            set_color(cr, hex(0xff8ac0, 0.8));
            cairo_fill(cr);
        }
    }
    // icing with drips over the sponge
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, floor_w, 0);
    cairo_line_to(cr, floor_w, 24);
    // Twelve steps of 40 px, right to left, each with one drip between x - 21 and x - 11. A drip
    // hangs 0.875 * len below y 24; len runs from 8 to 24, so the longest ends at 45, inside the
    // 50 px gradient and above the first cream layer at 58.
    for (double x = floor_w; x > 0; x -= 40) {
        double len = 8 + rng.uniform(0, 16);
        cairo_curve_to(cr, x - 6, 24, x - 10, 24, x - 11, 24 + len * 0.5);
        cairo_curve_to(cr, x - 11, 24 + len, x - 21, 24 + len, x - 21, 24 + len * 0.5);
        cairo_curve_to(cr, x - 22, 24, x - 30, 24, x - 40, 24);
    }
    cairo_close_path(cr);
    fill_vertical(cr, 0, 50, p.slab, p.slab_dark);
    stroke_ink(cr, 2, with_alpha(darker(p.slab_dark, 0.4), 1));
    rounded_rect_path(cr, 8, 5, floor_w - 16, 4, 2);
    set_color(cr, hex(0xffffff, 0.55));
    cairo_fill(cr);
    const Rgba sprinkles[] = {p.accent, p.accent2, hex(0x8fb8ff), hex(0xffffff)};
    for (int i = 0; i < 70; ++i) {
        // y is drawn first: the floors were laid out with that order of draws.
        double y = rng.uniform(8, 22), x = rng.uniform(6, 474);
        sprinkle(cr, x, y, rng.uniform(0, std::numbers::pi), 6, 2, sprinkles[i % 4]);
    }
}

void ice(cairo_t* cr, const WorldPalette& p) {
    // ice bricks
    for (int row = 0; 20 + row * 22 < floor_h; ++row)
        for (int col = -1; col < 9; ++col) {
            // Odd rows shift by half a brick. Column -1 exists for them: it starts at -30 and
            // fills the gap at the left edge, while in even rows it lies wholly outside. Bricks of
            // 56 x 18 in cells of 60 x 22 leave joints of 4 px.
            double x = col * 60 + (row % 2 ? 30 : 0), y = 20 + row * 22;
            rounded_rect_path(cr, x + 2, y + 2, 56, 18, 4);
            fill_vertical(cr, y, y + 22, lighter(p.slab, 0.35), p.slab);
            stroke_ink(cr, 1.4, with_alpha(p.slab_dark, 0.9));
            cairo_move_to(cr, x + 8, y + 6);
            cairo_line_to(cr, x + 20, y + 6);
            cairo_set_line_width(cr, 2);
            set_color(cr, hex(0xffffff, 0.7));
            cairo_stroke(cr);
        }
    scallop_band(cr, 18, 48, 8);
    fill_vertical(cr, 0, 26, p.slab_top, hex(0xdff1fc));
    stroke_ink(cr, 2, p.slab_dark);
    Rng rng(303);
    for (int i = 0; i < 22; ++i) {
        double x = rng.uniform(10, 470), y = rng.uniform(5, 14);
        star_path(cr, x, y, 2.6, 0.9, 4, 45);
        set_color(cr, with_alpha(p.accent2, 0.8));
        cairo_fill(cr);
    }
}

void desert(cairo_t* cr, const WorldPalette& p) {
    // Each band is filled from its wave down to the bottom, not just to the next wave, so the
    // translucent coats pile up and the sand gets denser with depth. The last of the 18 bands
    // starts at y 285.
    for (int band = 0; 30 + band * 15 < floor_h; ++band) {
        double y = 30 + band * 15;
        cairo_move_to(cr, 0, y);
        // A wave is about 180 px long and each band is shifted by one radian. It swings 3 px
        // either way against a spacing of 15, so neighbouring waves don't cross.
        for (int x = 0; x <= floor_w; x += 10) cairo_line_to(cr, x, y + std::sin(x * 0.035 + band) * 3);
        cairo_line_to(cr, floor_w, floor_h);
        cairo_line_to(cr, 0, floor_h);
        cairo_close_path(cr);
        set_color(cr, with_alpha(darker(p.slab, 0.08 + (band % 6) * 0.05), 0.55));
        cairo_fill(cr);
    }
    Rng rng(404);
    for (int i = 0; i < 36; ++i) {
        double x = rng.uniform(15, 465), y = rng.uniform(45, floor_h - 10);
        ellipse_path(cr, x, y, rng.uniform(5, 10), rng.uniform(3, 6));
        // Here the gradient follows the single stone, so each has its own light top and dark
        // underside; that is why y is kept in a variable.
        fill_vertical(cr, y - 6, y + 6, hex(0xc9a27a), hex(0x8a6a4a));
        stroke_ink(cr, 1.4, with_alpha(ink, 0.6));
    }
    // a buried fossil
    cairo_move_to(cr, 300, 80);
    cairo_curve_to(cr, 310, 70, 330, 70, 340, 80);
    cairo_set_line_width(cr, 4);
    set_color(cr, hex(0xfff3de, 0.8));
    cairo_stroke(cr);
    scallop_band(cr, 16, 80, 6);
    fill_vertical(cr, 0, 24, lighter(p.slab_top, 0.2), p.slab_top);
    stroke_ink(cr, 2, p.slab_dark);
    for (int i = 0; i < 60; ++i) {
        ellipse_path(cr, rng.uniform(5, 475), rng.uniform(4, 18), 0.9, 0.9);
        set_color(cr, with_alpha(p.slab_dark, 0.6));
        cairo_fill(cr);
    }
}

void space(cairo_t* cr, const WorldPalette& p) {
    Rng rng(505);
    // moon rock with craters
    for (int i = 0; i < 30; ++i) {
        double x = rng.uniform(20, 460), y = rng.uniform(50, floor_h - 8), r = rng.uniform(6, 14);
        ellipse_path(cr, x, y, r, r * 0.55);
        // Dark above and light below, the reverse of the stones in the desert, makes the ellipse
        // read as a hollow.
        fill_vertical(cr, y - r, y + r, darker(p.slab_dark, 0.3), lighter(p.slab, 0.2));
        stroke_ink(cr, 1.4, with_alpha(ink, 0.7));
    }
    // the metal deck along the top with its glowing line
    cairo_rectangle(cr, 0, 0, floor_w, 30);
    fill_vertical(cr, 0, 30, lighter(p.slab, 0.35), p.slab_dark);
    // Drops the deck's rectangle, which fill_vertical leaves in place, so that only the lower edge
    // gets the ink line.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 30);
    cairo_line_to(cr, floor_w, 30);
    stroke_ink(cr, 2.4);
    rounded_rect_path(cr, 10, 14, floor_w - 20, 5, 2.5);
    set_color(cr, with_alpha(p.slab_top, 0.35));
    cairo_set_line_width(cr, 6);
    // The 6 px stroke straddles the edge of the line; the solid fill then covers its inner half
    // and leaves a halo 3 px wide.
    cairo_stroke_preserve(cr);
    set_color(cr, p.slab_top);
    cairo_fill(cr);
    // The panel joints are split in two, 2 to 12 and 21 to 29, to keep clear of the glowing line
    // at 14 to 19.
    for (double x = 40; x < floor_w; x += 80) {
        cairo_move_to(cr, x, 2);
        cairo_line_to(cr, x, 12);
        cairo_move_to(cr, x, 21);
        cairo_line_to(cr, x, 29);
        set_color(cr, with_alpha(p.slab_dark, 0.9));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        ellipse_path(cr, x - 8, 7, 1.8, 1.8);
        ellipse_path(cr, x + 8, 7, 1.8, 1.8);
        fill_outline(cr, lighter(p.slab, 0.5), 1.0);
    }
    rounded_rect_path(cr, 8, 3, floor_w - 16, 2, 1);
    set_color(cr, hex(0xffffff, 0.4));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        ellipse_path(cr, 80 + i * 64, 40 + (i % 2) * 8, 2.2, 2.2);
        set_color(cr, i % 2 ? p.accent2 : p.accent);
        cairo_fill(cr);
    }
}

void draw_floor(cairo_t* cr, int skin) {
    const WorldPalette& p = palette_of(skin);
    // The clip lets the world painters draw straight across the corners and past the edges; the
    // rounded outline trims them.
    cairo_save(cr);
    ground_path(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, floor_w, floor_h);
    // This base shows wherever a painter leaves a gap, as between the candy layers.
    fill_vertical(cr, 0, floor_h, p.slab, p.slab_dark);
    // The rectangle is still the current path after the fill and would otherwise be part of the
    // first path a painter adds to, such as the desert's first wave.
    cairo_new_path(cr);
    paint_world(cr, p, {meadow, candy, ice, desert, space});
    cairo_restore(cr);
    // cairo_clip used up the first path, so it is built again. The outline comes after the restore
    // because the clip would cut off the outer half of its 3 px.
    ground_path(cr);
    stroke_ink(cr, 3);
}

}  // namespace

void add_start_floor_sprites(SpriteList& out) {
    for (int skin = 1; skin <= 5; ++skin) {
        SpriteArt s;
        s.name = "spr_start_floor_world" + std::to_string(skin);
        s.width = floor_w;
        s.height = floor_h;
        s.bbox = full_box(floor_w, floor_solid);
        Image img(floor_w, floor_h);
        // The temporary Pen ends with this statement, before the image is moved into the sprite.
        draw_floor(Pen(img), skin);
        s.images.push_back(std::move(img));
        out.push_back(std::move(s));
    }
}

}  // namespace art
