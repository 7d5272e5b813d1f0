#include "fruit_face.hpp"

namespace art {

namespace {

constexpr double eye_gap = 8.5;   // from the face centre to each eye centre
constexpr double eye_rise = 3.0;  // eyes sit this far above the face centre
constexpr Rgba mouth_red = hex(0x7a1430);
constexpr Rgba tongue = hex(0xff7a8a);
constexpr Rgba blush = hex(0xff5a7a);

void eye(cairo_t* cr, double x, double y, double rx, double ry, double pupil_r, double look_x, double look_y) {
    ellipse_path(cr, x, y, rx, ry);
    fill_outline(cr, hex(0xffffff), 2.0);
    double px = x + look_x, py = y + look_y;
    ellipse_path(cr, px, py, pupil_r, pupil_r * 1.1);
    set_color(cr, ink);
    cairo_fill(cr);
    ellipse_path(cr, px - pupil_r * 0.35, py - pupil_r * 0.45, pupil_r * 0.38, pupil_r * 0.38);
    set_color(cr, hex(0xffffff));
    cairo_fill(cr);
    ellipse_path(cr, px + pupil_r * 0.4, py + pupil_r * 0.4, pupil_r * 0.17, pupil_r * 0.17);
    cairo_fill(cr);
}

// An open mouth: flat top, round bottom, a tongue inside.
void open_mouth(cairo_t* cr, double fx, double top, double half, double depth) {
    auto outline = [&] {
        cairo_move_to(cr, fx - half, top);
        cairo_line_to(cr, fx + half, top);
        cairo_curve_to(cr, fx + half, top + depth * 1.3, fx - half, top + depth * 1.3, fx - half, top);
        cairo_close_path(cr);
    };
    outline();
    set_color(cr, mouth_red);
    cairo_fill(cr);
    cairo_save(cr);
    outline();
    cairo_clip(cr);
    ellipse_path(cr, fx + 1, top + depth * 1.05, half * 0.62, depth * 0.45);
    set_color(cr, tongue);
    cairo_fill(cr);
    cairo_restore(cr);
    outline();
    stroke_ink(cr, 2.0);
}

void blush_marks(cairo_t* cr, double fx, double fy, double alpha) {
    for (double side : {-1.0, 1.0}) {
        ellipse_path(cr, fx + side * 15, fy + 4, 4.2, 2.6);
        set_color(cr, with_alpha(blush, alpha));
        cairo_fill(cr);
    }
}

// The closed happy eye: an upturned arc, like ^.
void happy_eye(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x - 5, y + 2.5);
    cairo_curve_to(cr, x - 3, y - 4.5, x + 3, y - 4.5, x + 5, y + 2.5);
    stroke_ink(cr, 2.8);
}

void sweat_drop(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x, y - 5);
    cairo_curve_to(cr, x + 1.5, y - 2, x + 3.5, y, x + 3.5, y + 2);
    cairo_curve_to(cr, x + 3.5, y + 4.5, x - 3.5, y + 4.5, x - 3.5, y + 2);
    cairo_curve_to(cr, x - 3.5, y, x - 1.5, y - 2, x, y - 5);
    cairo_close_path(cr);
    fill_outline(cr, hex(0x9fe0ff), 1.6);
    highlight(cr, x - 1.2, y + 1.5, 0.9, 1.4, 0, 0.9);
}

}  // namespace

void face_area_path(cairo_t* cr, const FruitLook& look) {
    ellipse_path(cr, look.face_x, look.face_y + 2.5, 18.5, 16.5);
    // the widest eyes (excited) with their outline and two pixels to spare
    for (double side : {-1.0, 1.0})
        ellipse_path(cr, look.face_x + side * eye_gap, look.face_y - eye_rise - 0.5, 9.6, 11.6);
    // the excited mouth of a jump image, with half a pixel of play either way
    ellipse_path(cr, look.face_x, look.face_y + jump_face_drop + 9.5, 8.5, 6.5);
}

void draw_face(cairo_t* cr, const FruitLook& look, Expression e, double pulse) {
    const double fx = look.face_x, fy = look.face_y, ey = fy - eye_rise;
    switch (e) {
        case Expression::normal:
            for (double side : {-1.0, 1.0}) eye(cr, fx + side * eye_gap, ey, 6.0, 7.5, 3.8, 0.6, -0.3);
            // a small open smile: its red inside reads on every skin, dark stripes included
            open_mouth(cr, fx, fy + 6.5, 4.2, 3.6);
            break;
        case Expression::excited:
            for (double side : {-1.0, 1.0}) eye(cr, fx + side * eye_gap, ey - 0.5, 6.6, 8.4, 4.3, 0.3, -1.8);
            open_mouth(cr, fx, fy + 6, 5.5, 6.5);
            break;
        case Expression::worried:
            for (double side : {-1.0, 1.0}) {
                double ex = fx + side * eye_gap;
                eye(cr, ex, ey, 6.0, 7.5, 2.7, side * -0.8, 1.5);
                // brows lifted at the inner ends
                cairo_move_to(cr, ex - side * 5, ey - 12.5);
                cairo_line_to(cr, ex + side * 3.5, ey - 9.5);
                stroke_ink(cr, 2.4);
            }
            cairo_move_to(cr, fx - 6, fy + 10);
            cairo_curve_to(cr, fx - 4, fy + 7, fx - 2, fy + 7, fx, fy + 9.5);
            cairo_curve_to(cr, fx + 2, fy + 12, fx + 4, fy + 12, fx + 6, fy + 9);
            stroke_ink(cr, 2.2);
            sweat_drop(cr, fx + 19, fy - 13);
            break;
        case Expression::happy:
            blush_marks(cr, fx, fy, 0.45 + 0.2 * pulse);
            for (double side : {-1.0, 1.0}) happy_eye(cr, fx + side * eye_gap, ey);
            open_mouth(cr, fx, fy + 5, 8, 7.5 + pulse);
            break;
    }
}

}  // namespace art
