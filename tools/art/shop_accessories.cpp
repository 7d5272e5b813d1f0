// The 19 accessories a fruit can wear, each drawn once for every fruit: the
// fruits' eyes lie between picture heights 48 and 55 and their tops near 24
// to 30, so lenses are tall enough to cover the eyes of every fruit and hats
// sit on a brim line at 30 with their crowns above it.
#include "shop_art.hpp"

#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

namespace art {

namespace {

// Anchor points in picture coordinates, with y growing downwards, from which the drawings below
// place their parts. The eyes lie 8.5 either side of mid_x, since (39.5 + 56.5) / 2 = 48, so
// moving one eye alone would put the bridge, the tape and the glints off centre. Parts are painted
// back to front on one cairo context, and each finished path has to be consumed before the next
// part begins.
constexpr double eye_y = 50, eye_left = 39.5, eye_right = 56.5, mid_x = 48;
constexpr double brim_y = 30;
constexpr double pi = std::numbers::pi;

// Lays the segment down twice: an ink pass 2.4 wider, then the colour on top, which leaves 1.2 of
// ink along each side. A width of 2.6, for example, is inked at 5.0. Where the colour is
// translucent the ink shows through it. The round cap stays set on the context afterwards, so
// later strokes inherit it until a cairo_restore.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgba c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    stroke_ink(cr, w + 2.4);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, w);
    set_color(cr, c);
    cairo_stroke(cr);
}

// Two lenses joined by a bridge; `lens` paints one lens path (consumed).
template <class Lens>
void pair_of_lenses(cairo_t* cr, Rgba frame, double bridge_w, Lens lens) {
    // The bridge is short, from x 46.5 to 49.5 at height 48, and is painted before the lenses so
    // that their rims cover its ends.
    line(cr, eye_left + 7, eye_y - 2, eye_right - 7, eye_y - 2, bridge_w, frame);
    // The callback runs for the left eye, then the right. A path it left behind would be picked up
    // by the next stroke, so it must end with the path used up.
    for (double cx : {eye_left, eye_right}) lens(cr, cx);
    // the arms running back to the sides of the head
    line(cr, eye_left - 9, eye_y - 3, eye_left - 15, eye_y - 5, 2.6, frame);
    line(cr, eye_right + 9, eye_y - 3, eye_right + 15, eye_y - 5, 2.6, frame);
}

void glass_shine(cairo_t* cr, double cx, double cy, double alpha = 0.8) {
    highlight(cr, cx - 3, cy - 3, 2.6, 1.6, -35, alpha);
}

// ---- glasses
void eyeglass(cairo_t* cr, int) {
    // a monocle on the right eye with a gold chain hanging from it
    cairo_move_to(cr, eye_right + 6, eye_y + 8);
    // The chain starts at (62.5, 58), just inside the rim, and is drawn before the glass so that
    // the gold ring hides its upper end. It ends at (48.5, 80).
    cairo_curve_to(cr, eye_right + 10, eye_y + 20, eye_right - 4, eye_y + 22, eye_right - 8, eye_y + 30);
    cairo_set_line_width(cr, 2.2);
    set_color(cr, hex(0xe0a820));
    cairo_stroke(cr);
    ellipse_path(cr, eye_right, eye_y, 9.5, 10.5);
    set_color(cr, hex(0xcfefff, 0.35));
    cairo_fill_preserve(cr);
    // The same ellipse is stroked twice, 6 wide in ink and then 3 wide in gold, leaving 1.5 of ink
    // on either side of the ring. The first stroke has to preserve the path for the second.
    cairo_set_line_width(cr, 6);
    set_color(cr, ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    set_color(cr, hex(0xf2c43a));
    cairo_stroke(cr);
    glass_shine(cr, eye_right, eye_y);
}

// The lens path just made: tinted glass in a coloured frame drawn over a
// wider ink outline, and its shine.
void framed_lens(cairo_t* c, double cx, Rgba tint, Rgba frame, double outline_width, double frame_width) {
    set_color(c, tint);
    // One path serves the tint, the ink and the frame, so the first two calls preserve it and only
    // the last stroke clears it. The ink shows by half the difference of the two widths: 6 and 3
    // leave 1.5 on each side, and the other callers keep the same difference of 3.
    cairo_fill_preserve(c);
    cairo_set_line_width(c, outline_width);
    set_color(c, ink);
    cairo_stroke_preserve(c);
    cairo_set_line_width(c, frame_width);
    set_color(c, frame);
    cairo_stroke(c);
    // The shine takes its height from eye_y and not from the path, so a lens passed here should be
    // centred on the eye line.
    glass_shine(c, cx, eye_y);
}

// Shared by the red glasses and by glasses_icon, so a change of shape here shows in both. Each
// lens reaches from height 40 to 60, and the two overlap by 0.6 at the middle, where the right one
// lies on top.
void round_frames(cairo_t* cr, Rgba frame, Rgba tint) {
    pair_of_lenses(cr, frame, 2.8, [&](cairo_t* c, double cx) {
        ellipse_path(c, cx, eye_y, 8.8, 10);
        framed_lens(c, cx, tint, frame, 6, 3);
    });
}
// The unnamed int is the image number. A drawing with a single image ignores it but still needs it
// to fit the draw pointer in accessory_arts.
void red_glasses(cairo_t* cr, int) { round_frames(cr, hex(0xf03a3a), hex(0xffd0d0, 0.3)); }

void nerd_glasses(cairo_t* cr, int) {
    pair_of_lenses(cr, hex(0x2a2a2a), 3.5, [](cairo_t* c, double cx) {
        // The lenses span x 30 to 49 and 47 to 66, so their frames cross at the middle. The tape
        // that follows is centred at height 48, the height of the bridge line, and has to be
        // painted after both lenses.
        rounded_rect_path(c, cx - 9.5, eye_y - 9, 19, 18, 4);
        framed_lens(c, cx, hex(0xe8f6ff, 0.3), hex(0x333038), 7, 4);
    });
    // white tape round the bridge
    rounded_rect_path(cr, mid_x - 4, eye_y - 6, 8, 8, 2);
    fill_outline(cr, hex(0xffffff), 1.6);
}

void cool_glasses(cairo_t* cr, int) {
    // one dark visor shape with a flat top bar
    line(cr, eye_left - 10, eye_y - 7, eye_right + 10, eye_y - 7, 3.2, hex(0x1c1c26));
    // Each lens is 20 wide while the eyes are only 17 apart, so the two overlap by 3 and read as
    // one visor. Their flat tops at height 42 are painted over the bar, whose centre line is at
    // 43.
    pair_of_lenses(cr, hex(0x1c1c26), 3, [](cairo_t* c, double cx) {
        cairo_move_to(c, cx - 10, eye_y - 8);
        cairo_line_to(c, cx + 10, eye_y - 8);
        cairo_curve_to(c, cx + 10, eye_y + 4, cx + 6, eye_y + 9, cx, eye_y + 9);
        cairo_curve_to(c, cx - 6, eye_y + 9, cx - 10, eye_y + 4, cx - 10, eye_y - 8);
        cairo_close_path(c);
        fill_vertical(c, eye_y - 8, eye_y + 9, hex(0x3a3f5c), hex(0x101018));
        stroke_ink(c, 2.6);
        line(c, cx - 6, eye_y - 3, cx - 1, eye_y - 6, 1.8, hex(0xffffff, 0.7));
    });
}

void laser_glasses(cairo_t* cr, int image) {
    // For images 0 to 3 the sine gives 0, 1, 0 and -1, so glow runs 0.5, 1, 0.5, 0 and the cycle
    // closes smoothly when it starts again.
    const double glow = 0.5 + 0.5 * std::sin(image * pi / 2);
    rounded_rect_path(cr, eye_left - 12, eye_y - 8, eye_right - eye_left + 24, 16, 7);
    fill_vertical(cr, eye_y - 8, eye_y + 8, hex(0x5a5f70), hex(0x2a2e3a));
    stroke_ink(cr, 3);
    rounded_rect_path(cr, eye_left - 8, eye_y - 4, eye_right - eye_left + 16, 8, 4);
    fill_vertical(cr, eye_y - 4, eye_y + 4, hex(0xff8a7a), hex(0xff1a3a));
    stroke_ink(cr, 1.6);
    // The halo reaches 2 beyond the visor on each side and is painted over it, so it reddens the
    // body as well. Its alpha follows glow: 0.21, 0.30, 0.21 and 0.12 for the four images.
    rounded_rect_path(cr, eye_left - 14, eye_y - 10, eye_right - eye_left + 28, 20, 10);
    set_color(cr, hex(0xff2a4a, 0.12 + 0.18 * glow));
    cairo_fill(cr);
    // The glint comes after the halo so that it is not tinted. Its right end moves with glow, from
    // x 43.5 at 0 to 49.5 at 1.
    line(cr, eye_left - 4, eye_y - 1, eye_left + 4 + 6 * glow, eye_y - 1, 1.4, hex(0xffffff, 0.9));
}

void glasses_3d(cairo_t* cr, int) {
    rounded_rect_path(cr, eye_left - 12, eye_y - 9, eye_right - eye_left + 24, 18, 4);
    fill_outline(cr, hex(0xfafafa), 3);
    // The two windows are cut into one white body, so pair_of_lenses with its bridge and arms is
    // not used. They span x 32 to 47 and 49 to 64, leaving a white strip of 2 between them.
    for (auto [cx, tint] : {std::pair{eye_left, hex(0xff3a3a, 0.85)}, std::pair{eye_right, hex(0x2ad0ff, 0.85)}}) {
        rounded_rect_path(cr, cx - 7.5, eye_y - 6, 15, 12, 2);
        set_color(cr, tint);
        cairo_fill_preserve(cr);
        stroke_ink(cr, 1.8);
        glass_shine(cr, cx + 1, eye_y + 1, 0.6);
    }
}

void disco_glasses(cairo_t* cr, int image) {
    pair_of_lenses(cr, hex(0xff4fd8), 2.6, [image](cairo_t* c, double cx) {
        // The last argument grows by 9 with each image, from -90 to -63, which turns the stars as
        // the pictures advance.
        star_path(c, cx, eye_y, 12, 7, 5, -90 + image * 9);
        fill_vertical(c, eye_y - 12, eye_y + 12, hex(0xffe36a), hex(0xff6ad5));
        stroke_ink(c, 2.6);
        ellipse_path(c, cx, eye_y, 5, 5);
        set_color(c, hex(0x5a2a9a, 0.55));
        cairo_fill(c);
    });
    // glints that hop round the frames from image to image
    const std::array<std::pair<double, double>, 4> glints{{{-14, -9}, {15, -10}, {-10, 10}, {12, 9}}};
    // The remainder keeps the index inside the table whatever the image number is. Image 1, for
    // example, puts the glint at (63, 40).
    auto [gx, gy] = glints[static_cast<size_t>(image) % glints.size()];
    star_path(cr, mid_x + gx, eye_y + gy, 4.5, 1.4, 4, 0);
    set_color(cr, hex(0xffffff, 0.95));
    cairo_fill(cr);
}

void plastic_glasses(cairo_t* cr, int) {
    pair_of_lenses(cr, hex(0x2fd08a), 3.4, [](cairo_t* c, double cx) {
        rounded_rect_path(c, cx - 10, eye_y - 9.5, 20, 19, 8);
        framed_lens(c, cx, hex(0xfff27a, 0.3), hex(0x2fd08a), 7.5, 4.5);
    });
}

// Leaves a closed path for the caller to paint. It runs from the bottom tip up the left lobe to
// the notch and back down the right, whose control points mirror the left ones, so both halves
// must be edited together. With cy 51 and s 1.15 the tip lies at 61.35 and the notch at about
// 45.8.
void heart_path(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + 9 * s);
    cairo_curve_to(cr, cx - 12 * s, cy, cx - 10 * s, cy - 10 * s, cx - 4.5 * s, cy - 9 * s);
    cairo_curve_to(cr, cx - 1.5 * s, cy - 8.5 * s, cx, cy - 6 * s, cx, cy - 4.5 * s);
    cairo_curve_to(cr, cx, cy - 6 * s, cx + 1.5 * s, cy - 8.5 * s, cx + 4.5 * s, cy - 9 * s);
    cairo_curve_to(cr, cx + 10 * s, cy - 10 * s, cx + 12 * s, cy, cx, cy + 9 * s);
    cairo_close_path(cr);
}

void love_eyes(cairo_t* cr, int) {
    for (double cx : {eye_left, eye_right}) {
        heart_path(cr, cx, eye_y + 1, 1.15);
        // The gradient runs from height 40 to 62, just enough to take in the whole heart, whose
        // lobes begin a little above 41.
        fill_vertical(cr, eye_y - 10, eye_y + 12, hex(0xff7aa8), hex(0xe8204a));
        stroke_ink(cr, 2.6);
        glass_shine(cr, cx - 1, eye_y - 1);
    }
}

// ---- hats
void cowboy_hat(cairo_t* cr, int) {
    const Rgba leather = hex(0xb0703a);
    // the crown with its crease, then the upturned brim in front
    cairo_move_to(cr, mid_x - 16, brim_y);
    // The middle curve sags between the two peaks at height 10 and forms the crease.
    cairo_curve_to(cr, mid_x - 18, brim_y - 16, mid_x - 12, brim_y - 24, mid_x - 4, brim_y - 20);
    cairo_curve_to(cr, mid_x, brim_y - 17, mid_x + 2, brim_y - 17, mid_x + 5, brim_y - 20);
    cairo_curve_to(cr, mid_x + 12, brim_y - 24, mid_x + 18, brim_y - 16, mid_x + 16, brim_y);
    cairo_close_path(cr);
    fill_vertical(cr, brim_y - 24, brim_y, lighter(leather, 0.2), darker(leather, 0.15));
    stroke_ink(cr, 3);
    cairo_rectangle(cr, mid_x - 16.5, brim_y - 7, 33, 5);
    fill_outline(cr, hex(0x5a3418), 2);
    // The brim is painted last because it hides the crown's lower edge: at the centre it covers
    // roughly heights 29.5 to 34, while the crown ends at 30. Its tips rise to 22.
    cairo_move_to(cr, mid_x - 34, brim_y - 8);
    cairo_curve_to(cr, mid_x - 26, brim_y + 2, mid_x + 26, brim_y + 2, mid_x + 34, brim_y - 8);
    cairo_curve_to(cr, mid_x + 30, brim_y + 8, mid_x - 30, brim_y + 8, mid_x - 34, brim_y - 8);
    cairo_close_path(cr);
    fill_vertical(cr, brim_y - 8, brim_y + 8, lighter(leather, 0.1), darker(leather, 0.25));
    stroke_ink(cr, 3);
}

void chinese_hat(cairo_t* cr, int) {
    cairo_move_to(cr, mid_x, brim_y - 22);
    cairo_curve_to(cr, mid_x + 12, brim_y - 12, mid_x + 28, brim_y - 2, mid_x + 36, brim_y + 3);
    cairo_curve_to(cr, mid_x + 12, brim_y + 7, mid_x - 12, brim_y + 7, mid_x - 36, brim_y + 3);
    cairo_curve_to(cr, mid_x - 28, brim_y - 2, mid_x - 12, brim_y - 12, mid_x, brim_y - 22);
    cairo_close_path(cr);
    fill_vertical(cr, brim_y - 22, brim_y + 6, hex(0xf6dc8a), hex(0xd2a448));
    stroke_ink(cr, 3);
    // The ribs fan out from 3 below the point, and t sets how far each one spreads at the rim: 0.6
    // gives 31.2, inside the half-width of 36.
    for (double t : {-0.6, -0.3, 0.0, 0.3, 0.6}) {
        cairo_move_to(cr, mid_x, brim_y - 19);
        cairo_line_to(cr, mid_x + t * 52, brim_y + 3.5);
        stroke_ink(cr, 1.2, hex(0xa87a2a, 0.8));
    }
    // The knob goes on last so that it covers the point of the cone and the place where the ribs
    // meet.
    ellipse_path(cr, mid_x, brim_y - 22, 2.6, 2.6);
    fill_outline(cr, hex(0xe8403a), 1.6);
}

void octopus_hood(cairo_t* cr, int) {
    const Rgba pink = hex(0xff7ab0);
    // tentacles curling down both sides of the face, then the round head
    for (double side : {-1.0, 1.0})
        for (int k = 0; k < 2; ++k) {
            // The inner tentacles start 18 from the middle and the outer ones 24. Multiplying by
            // side mirrors the sideways offsets, so one set of numbers serves both cheeks. On the
            // right the outer one runs from (72, 32) to (81, 64).
            const double x0 = mid_x + side * (18 + k * 6), y0 = brim_y + 2;
            cairo_move_to(cr, x0, y0);
            cairo_curve_to(cr, x0 + side * 6, y0 + 12 + k * 6, x0 + side * 2, y0 + 22 + k * 6, x0 + side * 9,
                           y0 + 28 + k * 4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 8.5);
            set_color(cr, ink);
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 5);
            set_color(cr, darker(pink, 0.08 * k));
            cairo_stroke(cr);
        }
    // The head follows the tentacles so that its lower edge covers their round upper ends.
    cairo_move_to(cr, mid_x - 26, brim_y + 4);
    cairo_curve_to(cr, mid_x - 30, brim_y - 26, mid_x + 30, brim_y - 26, mid_x + 26, brim_y + 4);
    cairo_curve_to(cr, mid_x + 12, brim_y, mid_x - 12, brim_y, mid_x - 26, brim_y + 4);
    cairo_close_path(cr);
    fill_radial(cr, mid_x - 8, brim_y - 14, 32, lighter(pink, 0.4), darker(pink, 0.2));
    stroke_ink(cr, 3);
    for (auto [dx, dy] :
         {std::pair{-12.0, -6.0}, std::pair{-3.0, -12.0}, std::pair{9.0, -8.0}, std::pair{16.0, -2.0}}) {
        ellipse_path(cr, mid_x + dx, brim_y + dy, 2.6, 2.2);
        set_color(cr, darker(pink, 0.3));
        cairo_fill(cr);
    }
    highlight(cr, mid_x - 10, brim_y - 12, 5, 3, -30);
}

void little_hat(cairo_t* cr, int) {
    // a small top hat perched on the head, a little to one side
    cairo_save(cr);
    // Moves the origin to the foot of the hat before turning, so the hat tilts about its base and
    // not about the picture's corner. From here y 0 is the foot and negative y is up, and the
    // positive angle leans the hat to the right. The restore at the end undoes both steps.
    cairo_translate(cr, mid_x + 8, brim_y - 2);
    cairo_rotate(cr, 12 * pi / 180);
    cairo_rectangle(cr, -9, -20, 18, 20);
    fill_vertical(cr, -20, 0, hex(0x4a4a60), hex(0x1e1e2a));
    stroke_ink(cr, 2.8);
    cairo_rectangle(cr, -9, -7, 18, 4);
    fill_outline(cr, hex(0xe8403a), 1.6);
    // The brim covers the crown's bottom edge, so it has to come after the crown and the ribbon.
    rounded_rect_path(cr, -15, -2, 30, 5, 2.5);
    fill_outline(cr, hex(0x2a2a3a), 2.8);
    cairo_restore(cr);
}

void mouse_bandana(cairo_t* cr, int) {
    const Rgba red = hex(0xe8304a);
    // two round ears over a spotted bandana tied at the side
    for (double side : {-1.0, 1.0}) {
        // The ears reach down to height 26 and the bandana's top edge is at about 20 in the
        // middle, so painting the ears first tucks them behind the cloth.
        ellipse_path(cr, mid_x + side * 17, brim_y - 14, 10, 10);
        fill_outline(cr, hex(0x8a8aa0), 3);
        ellipse_path(cr, mid_x + side * 17, brim_y - 14, 5.5, 5.5);
        set_color(cr, hex(0xffb0c8));
        cairo_fill(cr);
    }
    cairo_move_to(cr, mid_x - 24, brim_y + 2);
    cairo_curve_to(cr, mid_x - 24, brim_y - 14, mid_x + 24, brim_y - 14, mid_x + 24, brim_y + 2);
    cairo_curve_to(cr, mid_x + 10, brim_y - 2, mid_x - 10, brim_y - 2, mid_x - 24, brim_y + 2);
    cairo_close_path(cr);
    fill_vertical(cr, brim_y - 12, brim_y + 2, lighter(red, 0.2), darker(red, 0.15));
    stroke_ink(cr, 3);
    for (auto [dx, dy] : {std::pair{-12.0, -4.0}, std::pair{0.0, -7.0}, std::pair{12.0, -4.0}}) {
        ellipse_path(cr, mid_x + dx, brim_y + dy, 2.2, 2.2);
        set_color(cr, hex(0xffffff));
        cairo_fill(cr);
    }
    // the knot and its two tails
    for (double a : {-0.5, 0.4}) {
        cairo_move_to(cr, mid_x + 24, brim_y);
        // Both tails start at the knot, and a spreads them. At -0.5 the added terms vanish and the
        // corner is (80, 34); at 0.4 it is (83.6, 46.6), which makes the second tail the long,
        // hanging one.
        cairo_line_to(cr, mid_x + 34 + 4 * a, brim_y + 4 + 14 * (a + 0.5));
        cairo_line_to(cr, mid_x + 29, brim_y + 8 + 10 * (a + 0.5));
        cairo_close_path(cr);
        fill_outline(cr, darker(red, 0.1), 2.4);
    }
    // The knot is painted after the tails to cover the corner they share.
    ellipse_path(cr, mid_x + 24, brim_y, 4, 4);
    fill_outline(cr, red, 2.4);
}

void whool_cap(cairo_t* cr, int) {
    const Rgba wool = hex(0x3aa0e8);
    // The bobble comes first, so the dome, whose top is at 10.5, overlaps its lower part.
    ellipse_path(cr, mid_x, brim_y - 24, 6.5, 6.5);
    fill_outline(cr, hex(0xffffff), 2.6);
    cairo_move_to(cr, mid_x - 24, brim_y);
    cairo_curve_to(cr, mid_x - 24, brim_y - 26, mid_x + 24, brim_y - 26, mid_x + 24, brim_y);
    cairo_close_path(cr);
    fill_vertical(cr, brim_y - 20, brim_y, lighter(wool, 0.15), darker(wool, 0.15));
    stroke_ink(cr, 3);
    // Five ribs, at -14, -7, 0, 7 and 14; the steps are whole numbers, so the last one is reached
    // exactly. The factor 0.8 draws the tops inwards, 14 becoming 11.2, to follow the dome. Their
    // feet at height 26 disappear under the cuff painted next, which starts at 24.
    for (double dx = -14; dx <= 14; dx += 7) {
        cairo_move_to(cr, mid_x + dx, brim_y - 4);
        cairo_line_to(cr, mid_x + dx * 0.8, brim_y - 17);
        stroke_ink(cr, 1.2, hex(0x1a5a9a, 0.6));
    }
    rounded_rect_path(cr, mid_x - 26, brim_y - 6, 52, 10, 4);
    fill_vertical(cr, brim_y - 6, brim_y + 4, hex(0xffffff), hex(0xd8e4f0));
    stroke_ink(cr, 3);
}

void fantasy_crown(cairo_t* cr, int) {
    cairo_move_to(cr, mid_x - 18, brim_y);
    cairo_line_to(cr, mid_x - 21, brim_y - 20);
    cairo_line_to(cr, mid_x - 10, brim_y - 10);
    cairo_line_to(cr, mid_x, brim_y - 24);
    cairo_line_to(cr, mid_x + 10, brim_y - 10);
    cairo_line_to(cr, mid_x + 21, brim_y - 20);
    cairo_line_to(cr, mid_x + 18, brim_y);
    cairo_close_path(cr);
    // Cairo's default mitred joins would give the ink long spikes at the sharp points, so the join
    // is set before the outline is stroked.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_vertical(cr, brim_y - 24, brim_y, hex(0xfff07a), hex(0xe8a818));
    stroke_ink(cr, 3);
    // The offsets repeat the three peaks of the path above, so a peak and its jewel have to be
    // moved together.
    for (auto [dx, dy, c] : {std::tuple{-21.0, -20.0, hex(0xff4f7a)}, std::tuple{0.0, -24.0, hex(0x4fd0ff)},
                             std::tuple{21.0, -20.0, hex(0x7aff6a)}}) {
        ellipse_path(cr, mid_x + dx, brim_y + dy, 3.2, 3.2);
        fill_outline(cr, c, 1.8);
    }
    ellipse_path(cr, mid_x, brim_y - 6, 4, 3.5);
    fill_outline(cr, hex(0xb04fff), 1.8);
    highlight(cr, mid_x - 10, brim_y - 8, 3, 1.8, -30);
}

void guitar_hat(cairo_t* cr, int) {
    // a cap with a little guitar lying across its top
    cairo_move_to(cr, mid_x - 22, brim_y);
    cairo_curve_to(cr, mid_x - 22, brim_y - 18, mid_x + 22, brim_y - 18, mid_x + 22, brim_y);
    cairo_close_path(cr);
    fill_vertical(cr, brim_y - 14, brim_y, hex(0x3a3a4a), hex(0x1a1a24));
    stroke_ink(cr, 3);
    cairo_save(cr);
    // The guitar is drawn lying flat about its own origin at (48, 14). The negative angle then
    // lifts the neck on the right by 20 degrees.
    cairo_translate(cr, mid_x, brim_y - 16);
    cairo_rotate(cr, -20 * pi / 180);
    rounded_rect_path(cr, 2, -2.5, 26, 5, 2);
    fill_outline(cr, hex(0x7a4a26), 2);
    rounded_rect_path(cr, 26, -4, 7, 8, 2);
    fill_outline(cr, hex(0x3a2414), 2);
    // Both body ellipses go into one path and are painted together as a single shape. They follow
    // the neck so that the body hides its inner end at x 2.
    ellipse_path(cr, -6, 0, 8, 7);
    ellipse_path(cr, 3, 0, 6, 5.5);
    fill_union_outline(cr, hex(0xff5a3a), 2.6);
    ellipse_path(cr, -2, 0, 2.4, 2.4);
    set_color(cr, ink);
    cairo_fill(cr);
    cairo_restore(cr);
}

void hairstyle_afro(cairo_t* cr, int) {
    const Rgba hair = hex(0x3a2418);
    for (int k = 0; k < 9; ++k) {
        // The angles run from pi to 2 pi in eighths of pi. With y pointing down that is the upper
        // half of the circle: k = 0 gives (24, 28), k = 4 the top at (48, 8) and k = 8 gives (72,
        // 28).
        const double a = pi + k * pi / 8;
        ellipse_path(cr, mid_x + std::cos(a) * 24, brim_y - 2 + std::sin(a) * 20, 10, 10);
    }
    // This ellipse fills the space inside the arch of circles. It joins the same path before
    // painting, so that the hair gets one outline.
    ellipse_path(cr, mid_x, brim_y - 8, 24, 16);
    fill_union_outline(cr, hair, 3);
    for (auto [dx, dy] :
         {std::pair{-14.0, -14.0}, std::pair{4.0, -20.0}, std::pair{16.0, -10.0}, std::pair{-4.0, -8.0}}) {
        // The arc passes through 1.5 pi, the top, so each curl is a small arch. Cairo joins an arc
        // to the current point if there is one, so the path must be empty at the start of each
        // turn.
        cairo_arc(cr, mid_x + dx, brim_y + dy, 4, pi * 1.1, pi * 1.9);
        stroke_ink(cr, 1.4, hex(0x7a5038));
    }
}

void pirate_hat(cairo_t* cr, int) {
    cairo_move_to(cr, mid_x - 32, brim_y - 2);
    cairo_curve_to(cr, mid_x - 24, brim_y - 16, mid_x - 16, brim_y - 26, mid_x, brim_y - 24);
    cairo_curve_to(cr, mid_x + 16, brim_y - 26, mid_x + 24, brim_y - 16, mid_x + 32, brim_y - 2);
    cairo_curve_to(cr, mid_x + 14, brim_y + 4, mid_x - 14, brim_y + 4, mid_x - 32, brim_y - 2);
    cairo_close_path(cr);
    fill_vertical(cr, brim_y - 26, brim_y + 4, hex(0x3a3a48), hex(0x15151e));
    stroke_ink(cr, 3);
    // The trim is an open curve and is not closed, otherwise a straight gold line would run across
    // the hat.
    cairo_move_to(cr, mid_x - 28, brim_y - 3);
    cairo_curve_to(cr, mid_x - 12, brim_y + 1, mid_x + 12, brim_y + 1, mid_x + 28, brim_y - 3);
    stroke_ink(cr, 2.2, hex(0xf2c43a));
    // the skull and crossbones
    line(cr, mid_x - 7, brim_y - 8, mid_x + 7, brim_y - 16, 1.6, hex(0xffffff));
    line(cr, mid_x - 7, brim_y - 16, mid_x + 7, brim_y - 8, 1.6, hex(0xffffff));
    // The bones cross at height 18 and the skull covers 11 to 21, so it must come after them to
    // hide the crossing.
    ellipse_path(cr, mid_x, brim_y - 14, 5.5, 5);
    fill_outline(cr, hex(0xffffff), 1.6);
    for (double dx : {-2.0, 2.0}) {
        ellipse_path(cr, mid_x + dx, brim_y - 14.5, 1.3, 1.4);
        set_color(cr, ink);
        cairo_fill(cr);
    }
}

}  // namespace

// The way out for the drawings above, which are private to this source. The second field has to
// agree with the images a drawing tells apart, 4 for the laser and disco glasses. The flag is true
// for the first nine entries and false for the ten hats. With too few entries the array would
// still compile, leaving null draw pointers at its end.
const std::array<AccessoryArt, 19> accessory_arts{{
    {"spr_eyeglass_normal", 1, eyeglass, true},           {"spr_red_glasses_normal", 1, red_glasses, true},
    {"spr_nerd_glasses_normal", 1, nerd_glasses, true},   {"spr_cool_glasses_normal", 1, cool_glasses, true},
    {"spr_laser_glasses_normal", 4, laser_glasses, true}, {"spr_3D_glasses_normal", 1, glasses_3d, true},
    {"spr_disco_glasses_normal", 4, disco_glasses, true}, {"spr_plastic_glasses_normal", 1, plastic_glasses, true},
    {"spr_love_eyes_normal", 1, love_eyes, true},         {"spr_cowboy_hat_normal", 1, cowboy_hat, false},
    {"spr_chinese_hat_normal", 1, chinese_hat, false},    {"spr_octopus_hood_normal", 1, octopus_hood, false},
    {"spr_little_hat_normal", 1, little_hat, false},      {"spr_mouse_bandana_normal", 1, mouse_bandana, false},
    {"spr_whool_cap_normal", 1, whool_cap, false},        {"spr_fantasy_crown_normal", 1, fantasy_crown, false},
    {"spr_guitar_hat_normal", 1, guitar_hat, false},      {"spr_hairstyle_afro_normal", 1, hairstyle_afro, false},
    {"spr_pirate_hat_normal", 1, pirate_hat, false},
}};

void glasses_icon(cairo_t* cr, double cx, double cy, double scale) {
    cairo_save(cr);
    // Puts the point between the eyes at (cx, cy). The shift comes before the scaling, so it is in
    // the caller's units: at scale 0.55 and cx 28 it is 28 - 26.4 = 1.6, and 1.6 + 48 * 0.55 is 28
    // again. Line widths shrink along with the shape, and the save and restore also keep the round
    // line cap from reaching the caller.
    cairo_translate(cr, cx - mid_x * scale, cy - eye_y * scale);
    cairo_scale(cr, scale, scale);
    round_frames(cr, hex(0x2a2a3a), hex(0xcfefff, 0.6));
    cairo_restore(cr);
}

void hat_icon(cairo_t* cr, double cx, double cy, double scale) {
    cairo_save(cr);
    // Works as in glasses_icon, but anchors on height 20, ten above the brim line, because the hat
    // stands mostly above its brim and would otherwise sit too high in the button.
    cairo_translate(cr, cx - mid_x * scale, cy - (brim_y - 10) * scale);
    cairo_scale(cr, scale, scale);
    cowboy_hat(cr, 0);
    cairo_restore(cr);
}

}  // namespace art
