// The title screen: the QUORVEX logo with its fruits, the animated
// "TAP TO START" invitation and the glow of the area that takes the tap.
#include <array>
#include <cmath>
#include <numbers>

#include "builders.hpp"
#include "frontend_shapes.hpp"
#include "fruit_drawing.hpp"
#include "rng.hpp"

namespace art {

namespace {

// Draws the three sprites of the title screen and appends them to the caller's list.
// add_title_sprites sets up each sprite's size and hands draw_images a callback, which passes a
// cairo context to draw_title, draw_invite or draw_tap_area. The title is painted back to front,
// so the order of calls there decides what covers what. Only the invitation is animated, and its
// image number is the sole input that changes between its pictures. Coordinates are pixels of the
// sprite's own image, with y growing downwards.
constexpr int title_w = 480, title_h = 420;
constexpr int invite_w = 480, invite_h = 110, invite_images = 4;
// The tap area starts 90 px down the screen; its glow sits behind the invitation.
constexpr int area_w = 480, area_h = 764, area_top = 90;
// Screen rows turned into rows of the area image: 490 - 90 = 400 and 620 - 90 = 530.
constexpr double glow_top = 490 - area_top, glow_bottom = 620 - area_top;

// One colour per letter of the logo, picked by letter index, so the length must match the word in
// logo().
constexpr std::array<Rgba, 7> letter_colours{hex(0xff5a6e), hex(0xffa63a), hex(0xffd83a), hex(0x6fd24a),
                                             hex(0x3ab8ff), hex(0x8a6ae8), hex(0xff6ac0)};

// A puffy cloud behind the letters, so the logo reads on every backdrop.
void cloud_plate(cairo_t* cr) {
    struct Puff {
        double x, y, r;
    };
    constexpr std::array<Puff, 11> puffs{{{70, 250, 52},
                                          {130, 215, 60},
                                          {200, 195, 62},
                                          {275, 195, 64},
                                          {345, 212, 60},
                                          {410, 248, 52},
                                          {360, 290, 50},
                                          {280, 305, 52},
                                          {200, 305, 52},
                                          {120, 292, 50},
                                          {240, 250, 80}}};
    // All puffs go into one path, so they are filled and outlined as a single shape. Saving the
    // state or pushing a group does not clear a cairo path.
    for (const Puff& p : puffs) ellipse_path(cr, p.x, p.y, p.r, p.r * 0.9);
    cairo_save(cr);
    // Painting into a group first lets the 0.85 opacity act on fill and outline together;
    // otherwise the one would show through the other.
    cairo_push_group(cr);
    fill_union_outline(cr, hex(0xffffff), 4);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.85);
    cairo_restore(cr);
}

// One logo letter: a dark extruded back, a thick ink rim, a bright face with
// a shine across its top.
void logo_letter(cairo_t* cr, const FontFace& face, const char* letter, double x, double baseline, double size,
                 double turn, Rgba colour) {
    cairo_text_extents_t ext = measure_text(cr, face, letter, size);
    // Centre of the letter's inked box, not of its advance, so the lean below turns the letter
    // about its visible middle.
    const double cx = x + ext.x_bearing + ext.width / 2, cy = baseline + ext.y_bearing + ext.height / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    cairo_translate(cr, -cx, -cy);
    face.select(cr, size);
    // Layer 0 is the back, 7 units lower; layer 1 is the face, drawn over it at the true baseline.
    for (int layer = 0; layer < 2; ++layer) {
        const double dy = layer == 0 ? 7 : 0;
        cairo_new_path(cr);
        cairo_move_to(cr, x, baseline + dy);
        cairo_text_path(cr, letter);
        set_color(cr, ink);
        cairo_set_line_width(cr, 14);
        // The path is kept for the fill that follows, which covers the inner half of the 14-unit
        // stroke and leaves a rim 7 units wide.
        cairo_stroke_preserve(cr);
        if (layer == 0) {
            set_color(cr, darker(colour, 0.45));
            cairo_fill(cr);
            continue;
        }
        fill_vertical(cr, baseline + ext.y_bearing, baseline, lighter(colour, 0.15), darker(colour, 0.12));
        cairo_save(cr);
        // Relies on the glyph path still being current after fill_vertical; the clip keeps the
        // shine inside the letter.
        cairo_clip(cr);
        ellipse_path(cr, cx - ext.width * 0.1, baseline + ext.y_bearing + ext.height * 0.18, ext.width * 0.55,
                     ext.height * 0.13);
        set_color(cr, hex(0xffffff, 0.35));
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

void logo(cairo_t* cr, const FontFace& face) {
    constexpr const char* word = "QUORVEX";
    constexpr double size = 112, spacing = -4, max_w = 430, baseline = 292;
    double total = 0;
    std::array<double, 7> advance{};
    for (int i = 0; i < 7; ++i) {
        const char letter[2] = {word[i], 0};
        advance[static_cast<size_t>(i)] = measure_text(cr, face, letter, size).x_advance + spacing;
        total += advance[static_cast<size_t>(i)];
    }
    // Only ever shrinks: advances totalling 500 give 0.86, while 400 stays at 1. The limit covers
    // the advances, so the ink rims reach a little past it.
    const double scale = std::min(1.0, max_w / total);
    cairo_save(cr);
    // With the origin at the middle of the baseline, the word stays centred on x = 240 at any
    // scale.
    cairo_translate(cr, 240, baseline);
    cairo_scale(cr, scale, scale);
    double x = -total / 2;
    for (int i = 0; i < 7; ++i) {
        const char letter[2] = {word[i], 0};
        // letters hop along a gentle wave and lean in turn, like they bounce
        const double hop = std::sin(i * 1.1) * 12, lean = (i % 2 == 0 ? -1 : 1) * 0.07;
        // The hop serves as the baseline, so positive values sit lower: letter 1 drops about 10.7
        // units and letter 4 rises about 11.4, before scaling.
        logo_letter(cr, face, letter, x, hop, size, lean, letter_colours[static_cast<size_t>(i)]);
        x += advance[static_cast<size_t>(i)];
    }
    cairo_restore(cr);
}

// Puts the middle of the 64 x 64 fruit box, (32, 32), at (cx, cy), so tilt (in radians) and scale
// both act about that middle.
void fruit_at(cairo_t* cr, size_t fruit, double cx, double cy, double scale, double tilt, Expression e) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -32, -32);
    draw_fruit(cr, fruit_looks[fruit], Pose{}, e, 0.5);
    cairo_restore(cr);
}

void sparkles(cairo_t* cr) {
    // The fixed seed gives the same stars on every run.
    Rng rng(0x71e5);
    for (int i = 0; i < 9; ++i) {
        // All three numbers are drawn before the skip below, so changing the kept-out zone does
        // not move the other stars.
        const double x = rng.uniform(30, 450), y = rng.uniform(110, 390), r = rng.uniform(5, 10);
        // Stretching y by 2.2 makes the kept-out zone an ellipse 200 wide and about 91 high each
        // way from (240, 245). Skipped stars are not replaced, so nine is an upper limit.
        const double dx = x - 240, dy = (y - 245) * 2.2;
        if (dx * dx + dy * dy < 200 * 200) continue;  // keep them off the letters
        star_path(cr, x, y, r, r * 0.35, 4, 0);
        fill_outline(cr, hex(0xfff7b0), 1.8);
    }
}

void draw_title(cairo_t* cr, const FontFace& face) {
    cloud_plate(cr);
    sparkles(cr);
    // the apple bounces over the letters, the others cheer below
    logo(cr, face);
    // The first number indexes fruit_looks: 0 apple, 1 lemon, 2 strawberry, 6 watermelon.
    fruit_at(cr, 0, 300, 140, 1.25, 0.15, Expression::excited);
    fruit_at(cr, 1, 88, 345, 1.05, -0.2, Expression::happy);
    fruit_at(cr, 2, 392, 350, 1.05, 0.2, Expression::happy);
    fruit_at(cr, 6, 240, 362, 0.8, 0, Expression::normal);
}

// "TAP TO START" breathing in size, with a hand tapping beside it.
void draw_invite(cairo_t* cr, const FontFace& face, int i) {
    // Dividing by the image count, not one less, keeps the last image from repeating the first.
    // The four images get scales 1, 1.06, 1 and 0.94.
    const double phase = 2 * std::numbers::pi * i / invite_images;
    const double grow = 1 + 0.06 * std::sin(phase);
    cairo_save(cr);
    cairo_translate(cr, 214, 55);
    cairo_scale(cr, grow, grow);
    label(cr, face, "TAP TO START", 0, 0, 50, 340, 3.5);
    cairo_restore(cr);
    // the fingertip dips on the first half of the loop and rises again
    const double dip = std::max(0.0, std::sin(phase)) * 10;
    // Dips are 10 for image 1 and practically 0 for the rest, so the rings show only at the moment
    // of the tap.
    if (dip > 6) {
        for (double r : {10.0, 17.0}) {
            ellipse_path(cr, 424, 38 + dip, r * 1.3, r * 0.5);
            // The wider ring is fainter: opacity is about 0.57 at r = 10 and 0.33 at r = 17.
            stroke_ink(cr, 2.5, hex(0xffffff, 0.9 - r / 30));
        }
    }
    pointing_hand(cr, 424, 24 + dip, 0.95);
}

void draw_tap_area(cairo_t* cr) {
    // a soft band, brightest behind the invitation's middle
    const double mid = (glow_top + glow_bottom) / 2, half = (glow_bottom - glow_top) / 2;
    cairo_pattern_t* band = cairo_pattern_create_linear(0, glow_top - 20, 0, glow_bottom + 20);
    cairo_pattern_add_color_stop_rgba(band, 0, 1, 1, 0.85, 0);
    cairo_pattern_add_color_stop_rgba(band, 0.5, 1, 1, 0.85, 0.4);
    cairo_pattern_add_color_stop_rgba(band, 1, 1, 1, 0.85, 0);
    cairo_pattern_t* sides = cairo_pattern_create_linear(0, 0, area_w, 0);
    // Only the alpha of these stops matters, as the pattern serves as a mask. It multiplies the
    // band's opacity: 0.4 at the centre falls to 0.4 * 0.25 = 0.1 at the left and right edges.
    cairo_pattern_add_color_stop_rgba(sides, 0, 0, 0, 0, 0.25);
    cairo_pattern_add_color_stop_rgba(sides, 0.5, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(sides, 1, 0, 0, 0, 0.25);
    // The group turns the filled band into the source that cairo_mask then paints through the
    // sides.
    cairo_push_group(cr);
    cairo_set_source(cr, band);
    cairo_rectangle(cr, 0, mid - half - 20, area_w, 2 * half + 40);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_mask(cr, sides);
    // Both patterns are released only after the mask has been painted, since it still reads them.
    cairo_pattern_destroy(sides);
    cairo_pattern_destroy(band);
}

}  // namespace

void add_title_sprites(SpriteList& out, const FontFace& text_face) {
    SpriteArt title = sprite_shape("spr_main_game_tittle_screen_text", title_w, title_h, 0, 0);
    draw_images(title, 1, [&](cairo_t* cr, int) { draw_title(cr, text_face); });
    out.push_back(std::move(title));

    SpriteArt invite = sprite_shape("spr_tap_to_start_text", invite_w, invite_h, 0, 0);
    draw_images(invite, invite_images, [&](cairo_t* cr, int i) { draw_invite(cr, text_face, i); });
    out.push_back(std::move(invite));

    // The origin of -area_top matches the 90 subtracted in glow_top and glow_bottom, so change
    // them together. The box spans the whole image, not just the glowing band.
    SpriteArt area = sprite_shape("spr_tap_to_start_collision", area_w, area_h, 0, -area_top, full_box(area_w, area_h));
    draw_images(area, 1, [](cairo_t* cr, int) { draw_tap_area(cr); });
    out.push_back(std::move(area));
}

}  // namespace art
