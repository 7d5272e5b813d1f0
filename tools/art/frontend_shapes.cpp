/*
 * Paints buttons, panels, wells and icons as stacked cairo paths, from the back layer to the
 * front. A typical layer is built as a path, filled, then inked, so the order of the calls decides
 * what stays visible. Nothing is kept between calls except what the cairo context holds: clips and
 * transforms are undone by save and restore, while colour and line width are left changed.
 * raised_button returns its sink so that callers can shift their content, and header_panel builds
 * on panel. The icons work in units scaled by s, most with a least line width so that small ones
 * stay readable.
 */
#include "frontend_shapes.hpp"

#include <cmath>
#include <numbers>
#include <utility>

namespace art {

namespace {
// Ink width of both button kinds. Cairo centres a stroke on its path, so about 1.75 px falls
// outside the given shape and the image needs that much margin.
constexpr double outline = 3.5;
constexpr Rgba skin = hex(0xffd7ad), skin_shade = hex(0xf0b27e);
}  // namespace

// The height h covers face and lip: PLAY passes 108, so its face is 103 tall. Resting, the face
// starts at y with the lip showing below; pressed, it moves down to where the lip was and still
// ends at y + h.
double raised_button(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba colour, Press press) {
    const double face_h = h - button_lip;
    // All or nothing: glow changes colours and opacity but not the position.
    const double sink = press.down ? button_lip : 0;
    // a pressed face is darker and brightens a little with the pulse
    const Rgba face = press.down ? lighter(darker(colour, 0.15), 0.12 * press.glow) : colour;
    // The two looks exclude each other: the sunk face would cover the lip exactly, so a halo is
    // drawn there instead.
    if (press.down) {
        // the pressed glow: a warm halo that breathes over the animation
        const double a = 0.35 + 0.55 * press.glow;
        // Wide and faint first, then narrow and strong, so the halo fades outward. At glow 1, a is
        // 0.9, giving 12 px at 0.405 and 8 px at 0.9. The wide stroke reaches 6 px past the face,
        // which is why callers leave a margin.
        for (auto [width, alpha] : {std::pair{12.0, a * 0.45}, std::pair{8.0, a}}) {
            rounded_rect_path(cr, x, y + sink, w, face_h, radius);
            stroke_ink(cr, width, hex(0xfff08a, alpha));
        }
    } else {
        // A copy of the face shifted down by the lip; the face painted next hides all but its
        // lower edge.
        rounded_rect_path(cr, x, y + button_lip, w, face_h, radius);
        fill_outline(cr, darker(colour, 0.4), outline);
    }
    rounded_rect_path(cr, x, y + sink, w, face_h, radius);
    fill_vertical(cr, y + sink, y + sink + face_h, lighter(face, 0.35), darker(face, 0.12));
    stroke_ink(cr, outline);
    // one gloss band across the top of the face
    cairo_save(cr);
    // The clip lies 2 px inside the face, just clear of the ink's inner half of 1.75 px. Clips can
    // only shrink, so the surrounding save and restore is what lifts it again.
    rounded_rect_path(cr, x + 2, y + sink + 2, w - 4, face_h - 4, radius - 2);
    cairo_clip(cr);
    // The corner radius is half the band's height, which makes its ends fully round. For PLAY's
    // 103 px face the band starts 8.2 px down and is 30.9 px tall.
    rounded_rect_path(cr, x + radius * 0.5, y + sink + face_h * 0.08, w - radius, face_h * 0.3, face_h * 0.15);
    set_color(cr, hex(0xffffff, press.down ? 0.18 + 0.12 * press.glow : 0.32));
    cairo_fill(cr);
    cairo_restore(cr);
    return sink;
}

// Two equal flattened discs, one 2.5 px below the centre and one 2.5 px above. With r = 38 each is
// 35.5 high from its middle, so together they span exactly cy - 38 to cy + 38. Content meant for
// the middle of the face belongs at cy - 2.5.
void round_button_face(cairo_t* cr, double cx, double cy, double r, Rgba colour) {
    ellipse_path(cr, cx, cy + button_lip / 2, r, r - button_lip / 2);
    fill_outline(cr, darker(colour, 0.4), outline);
    ellipse_path(cr, cx, cy - button_lip / 2, r, r - button_lip / 2);
    fill_radial(cr, cx - r * 0.35, cy - r * 0.5, r * 1.6, lighter(colour, 0.4), darker(colour, 0.1));
    stroke_ink(cr, outline);
    cairo_save(cr);
    // Clipping 2 px inside the face keeps the gloss off the ink where its ellipse would run past
    // the edge.
    ellipse_path(cr, cx, cy - button_lip / 2, r - 2, r - button_lip / 2 - 2);
    cairo_clip(cr);
    ellipse_path(cr, cx - r * 0.1, cy - r * 0.6, r * 0.7, r * 0.35);
    set_color(cr, hex(0xffffff, 0.3));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Sets only size and outline; the other fields of TextStyle keep their defaults, so labels share
// one look.
void label(cairo_t* cr, const FontFace& face, const std::string& text, double cx, double cy, double size,
           double max_width, double line) {
    TextStyle style;
    style.size = size;
    style.outline = line;
    draw_centred_text(cr, face, text, cx, cy, max_width, style);
}

// The shadow reaches 3 px right of and 7 px below the card, and the image must have room for it:
// the name box ends at y 252 and its shadow at 259, in an image 260 px tall.
void panel(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba body) {
    // a soft drop shadow lifts the panel off any backdrop
    rounded_rect_path(cr, x + 3, y + 7, w, h, radius);
    set_color(cr, with_alpha(ink, 0.35));
    cairo_fill(cr);
    rounded_rect_path(cr, x, y, w, h, radius);
    fill_vertical(cr, y, y + h, lighter(body, 0.4), darker(body, 0.06));
    stroke_ink(cr, 4);
    // The inner line runs 7 px inside the edge with its corners 5 px tighter, so radius must be
    // more than 5.
    rounded_rect_path(cr, x + 7, y + 7, w - 14, h - 14, radius - 5);
    stroke_ink(cr, 2, with_alpha(darker(body, 0.25), 0.8));
}

// Starts from a finished panel, lays the band over it inside a clip, then inks the scalloped edge
// and the card's rim. The bumps hang below header_h by half their width, so content under the band
// must start lower than that.
void header_panel(cairo_t* cr, double x, double y, double w, double h, double radius, double header_h, Rgba header) {
    panel(cr, x, y, w, h, radius);
    cairo_save(cr);
    rounded_rect_path(cr, x, y, w, h, radius);
    cairo_clip(cr);
    cairo_rectangle(cr, x, y, w, header_h);
    fill_vertical(cr, y, y + header_h, lighter(header, 0.25), darker(header, 0.1));
    // fill_vertical keeps its path; without this the band's rectangle would be filled again along
    // with the bumps.
    cairo_new_path(cr);
    // a scalloped lower edge reads as a cartoon awning
    const int bumps = static_cast<int>(w / 40);
    const double bw = w / bumps;
    for (int b = 0; b < bumps; ++b) {
        // Starts each half disc on its own, or cairo would join it to the one before with a line.
        // Angles 0 to pi sweep the lower half, as y points down.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + bw * (b + 0.5), y + header_h, bw / 2, 0, std::numbers::pi);
    }
    // The same colour as the bottom of the band's gradient, so no seam shows between band and
    // bumps.
    set_color(cr, darker(header, 0.1));
    cairo_fill(cr);
    rounded_rect_path(cr, x + 16, y + 6, w - 32, header_h * 0.28, header_h * 0.14);
    set_color(cr, hex(0xffffff, 0.28));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, x, y + header_h);
    // Going backwards from pi to 0 follows the lower half from left to right, so each arc begins
    // where the last one ended and the edge is a single line.
    for (int b = 0; b < bumps; ++b)
        cairo_arc_negative(cr, x + bw * (b + 0.5), y + header_h, bw / 2, std::numbers::pi, 0);
    stroke_ink(cr, 3);
    // The band has covered the inner half of the panel's outline, so the rim is inked once more.
    rounded_rect_path(cr, x, y, w, h, radius);
    stroke_ink(cr, 4);
}

// Dark at the top and lighter below, the reverse of the raised shapes, which makes it look sunk.
void inset_well(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba colour) {
    rounded_rect_path(cr, x, y, w, h, radius);
    fill_vertical(cr, y, y + h, darker(colour, 0.3), colour);
    stroke_ink(cr, 3);
    // the inner shadow along the top edge sells the depth
    cairo_save(cr);
    rounded_rect_path(cr, x, y, w, h, radius);
    cairo_clip(cr);
    // The bar is 12 px tall but starts 6 px above the well, so the clip leaves a 6 px strip; the
    // extra 4 px on each side push its round ends out of sight.
    rounded_rect_path(cr, x - 4, y - 6, w + 8, 12, 6);
    set_color(cr, with_alpha(ink, 0.3));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Starts at (0, 0), so w and h must be the image's full size. At alpha 0.45 a little over half of
// the light behind it comes through.
void veil(cairo_t* cr, int w, int h, double alpha) {
    cairo_rectangle(cr, 0, 0, w, h);
    set_color(cr, hex(0x000000, alpha));
    cairo_fill(cr);
}

// The line stops thinning at 2 px: at RATE's s = 0.62 the star's outer radius is 12.4 and 3 * s
// would be only 1.86.
void star_icon(cairo_t* cr, double cx, double cy, double s, Rgba colour) {
    star_path(cr, cx, cy, 20 * s, 9.5 * s, 5, 0);
    fill_radial(cr, cx - 5 * s, cy - 7 * s, 24 * s, lighter(colour, 0.55), darker(colour, 0.12));
    stroke_ink(cr, std::max(2.0, 3 * s));
    highlight(cr, cx - 5 * s, cy - 6 * s, 4 * s, 2.2 * s, -30, 0.8);
}

// Everything scales with s except the line, which stays at 1.8 once s falls below about 0.69.
void bird_icon(cairo_t* cr, double cx, double cy, double s) {
    const double line = std::max(1.8, 2.6 * s);
    // two tail feathers raised behind, then the round body facing right
    for (double turn : {-0.9, -0.45}) {
        cairo_save(cr);
        cairo_translate(cr, cx - 12 * s, cy + 3 * s);
        cairo_rotate(cr, turn);
        // Cairo stores path points already transformed, so the turned ellipse survives the restore
        // and is painted afterwards in plain coordinates.
        ellipse_path(cr, -8 * s, 0, 9 * s, 3.6 * s);
        cairo_restore(cr);
        fill_outline(cr, hex(0xbfe2fa), line * 0.8);
    }
    ellipse_path(cr, cx, cy + 2 * s, 15 * s, 13 * s);
    fill_radial(cr, cx - 4 * s, cy - 4 * s, 18 * s, hex(0xffffff), hex(0xcfe9fb));
    stroke_ink(cr, line);
    // a head tuft
    cairo_move_to(cr, cx + 1 * s, cy - 10 * s);
    // An open curve that is only stroked; its ends lie on the body's top edge, so it has to follow
    // the body.
    cairo_curve_to(cr, cx + 1 * s, cy - 17 * s, cx + 6 * s, cy - 17 * s, cx + 5 * s, cy - 11 * s);
    stroke_ink(cr, line);
    // the wing
    // a folded wing on the back, its tip raised
    cairo_save(cr);
    cairo_translate(cr, cx - 4 * s, cy + 5 * s);
    cairo_rotate(cr, 0.45);
    ellipse_path(cr, 0, 0, 9 * s, 5.5 * s);
    cairo_restore(cr);
    fill_outline(cr, hex(0x9fd2f5), line * 0.8);
    // the beak and the eye
    cairo_move_to(cr, cx + 13 * s, cy - 4 * s);
    cairo_line_to(cr, cx + 22 * s, cy - 1 * s);
    cairo_line_to(cr, cx + 13 * s, cy + 3 * s);
    cairo_close_path(cr);
    fill_outline(cr, hex(0xffb02a), line * 0.8);
    ellipse_path(cr, cx + 7 * s, cy - 4 * s, 2.6 * s, 3 * s);
    set_color(cr, ink);
    cairo_fill(cr);
    // A small white glint up and to the right of the pupil's centre; it must come after the dark
    // fill to be seen.
    ellipse_path(cr, cx + 7.8 * s, cy - 5 * s, 0.9 * s, 0.9 * s);
    set_color(cr, hex(0xffffff));
    cairo_fill(cr);
}

void trophy_icon(cairo_t* cr, double cx, double cy, double s) {
    const double line = std::max(2.0, 3 * s);
    const Rgba gold = hex(0xffc93a);
    // handles behind the cup
    for (double side : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + side * 15 * s, cy - 8 * s, 7 * s, 0, 2 * std::numbers::pi);
        set_color(cr, ink);
        // One ring is stroked twice, wide in ink and then narrower in gold, leaving half of `line`
        // as a rim on each side. At s = 1.15 that is 8.6 px under 5.2 px.
        cairo_set_line_width(cr, line + 4.5 * s);
        cairo_stroke_preserve(cr);
        set_color(cr, darker(gold, 0.1));
        cairo_set_line_width(cr, 4.5 * s);
        cairo_stroke(cr);
    }
    // the base and the stem
    rounded_rect_path(cr, cx - 13 * s, cy + 14 * s, 26 * s, 8 * s, 2.5 * s);
    fill_outline(cr, hex(0x9b5fe0), line);
    // The stem runs 1 unit into the base and 3 units up behind the cup, so no gap opens at either
    // joint.
    rounded_rect_path(cr, cx - 4 * s, cy + 4 * s, 8 * s, 11 * s, 2 * s);
    fill_outline(cr, darker(gold, 0.15), line);
    // the cup
    cairo_move_to(cr, cx - 16 * s, cy - 18 * s);
    cairo_line_to(cr, cx + 16 * s, cy - 18 * s);
    // The two curves mirror each other about cx; change their control points in pairs to keep the
    // cup even.
    cairo_curve_to(cr, cx + 16 * s, cy + 2 * s, cx + 8 * s, cy + 7 * s, cx, cy + 7 * s);
    cairo_curve_to(cr, cx - 8 * s, cy + 7 * s, cx - 16 * s, cy + 2 * s, cx - 16 * s, cy - 18 * s);
    cairo_close_path(cr);
    fill_radial(cr, cx - 6 * s, cy - 10 * s, 24 * s, hex(0xfff3a0), hex(0xe09a18));
    stroke_ink(cr, line);
    star_path(cr, cx, cy - 7 * s, 6.5 * s, 3 * s, 5, 0);
    fill_outline(cr, hex(0xffffff, 0.9), line * 0.5);
    highlight(cr, cx - 9 * s, cy - 11 * s, 2.4 * s, 5 * s, 10, 0.75);
}

// The finger's rectangle starts at y 0 and spans x -6 to 6, so the origin is the fingertip and the
// rest hangs below it, wherever s puts its size.
void pointing_hand(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    // Dividing by s cancels the scaling above, so the ink is 3.2 px at any size: s = 0.5 gives 6.4
    // units. s must not be 0.
    const double line = 3.2 / s;
    // sleeve cuff first, the hand over it
    rounded_rect_path(cr, -12, 46, 38, 14, 4);
    fill_outline(cr, hex(0x4aa8ff), line);
    // finger, palm and thumb as one outlined silhouette
    rounded_rect_path(cr, -6, 0, 12, 32, 6);
    // Added to the finger's path without painting in between; fill_union_outline then treats
    // finger, palm and thumb as one shape, with no ink where they overlap.
    rounded_rect_path(cr, -8, 20, 31, 30, 10);
    cairo_save(cr);
    cairo_translate(cr, -9, 33);
    cairo_rotate(cr, -0.5);
    ellipse_path(cr, 0, 0, 6.5, 10);
    // Ends only the thumb's turn; its path stays, and the outer scaling remains in force until the
    // last restore.
    cairo_restore(cr);
    fill_union_outline(cr, skin, line);
    // the folded fingers' creases and a fingernail
    for (double y : {27.0, 35.0, 43.0}) {
        cairo_move_to(cr, 8, y);
        cairo_curve_to(cr, 14, y - 1.5, 19, y - 1.5, 22, y);
        stroke_ink(cr, line * 0.65, skin_shade);
    }
    rounded_rect_path(cr, -3, 2.5, 6, 6, 2.5);
    set_color(cr, hex(0xfff0e0));
    cairo_fill(cr);
    highlight(cr, -2, 14, 1.6, 5, 0, 0.6);
    cairo_restore(cr);
}

// The picture and its collision box get the same w and h, so they can't drift apart. Button
// callers pass half the size as ox and oy to put the origin in the centre.
SpriteArt whole_box_sprite(std::string name, int w, int h, int ox, int oy) {
    return sprite_shape(std::move(name), w, h, ox, oy, full_box(w, h));
}

}  // namespace art
