#include "fruit_drawing.hpp"

#include <algorithm>

namespace art {

namespace {

struct PoseMap {
    double ax, ay, sx, sy;  // scales by (sx, sy) about (ax, ay)
    void apply(cairo_t* cr) const {
        cairo_translate(cr, ax, ay);
        cairo_scale(cr, sx, sy);
        cairo_translate(cr, -ax, -ay);
    }
    // Where a point of the resting fruit goes, for the stem, which moves with
    // the body but keeps its own shape.
    double x(double px) const { return ax + (px - ax) * sx; }
    double y(double py) const { return ay + (py - ay) * sy; }
};

PoseMap map_of(cairo_t* cr, const FruitLook& look, const Pose& pose) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    look.body_path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    cairo_restore(cr);
    const double height = y1 - y0;
    return PoseMap{look.face_x, y1, pose.sx, (height - pose.top_drop) / height};
}

}  // namespace

void draw_fruit(cairo_t* cr, const FruitLook& look, const Pose& pose, Expression e, double pulse) {
    const PoseMap m = map_of(cr, look, pose);

    cairo_save(cr);
    m.apply(cr);
    look.body_path(cr);
    cairo_clip(cr);
    look.paint_body(cr);
    highlight(cr, look.shine_x, look.shine_y, look.shine_rx, look.shine_ry, -35, pose.shine);
    highlight(cr, look.shine_x + look.shine_rx * 0.2, look.shine_y + look.shine_ry * 2.6, 1.3, 1.3, 0,
              pose.shine * 0.8);
    cairo_restore(cr);

    // The outline is built in the pose but stroked in the unposed space, so
    // it keeps its thickness whatever the squash.
    cairo_save(cr);
    m.apply(cr);
    look.body_path(cr);
    cairo_restore(cr);
    stroke_ink(cr, fruit_outline);

    // the stem never rises above its resting place, so nothing is cut off at the top edge
    cairo_save(cr);
    cairo_translate(cr, m.x(look.top_x) - look.top_x, std::max(0.0, m.y(look.top_y) - look.top_y));
    look.draw_top(cr);
    cairo_restore(cr);

    cairo_save(cr);
    cairo_translate(cr, 0, pose.face_drop);
    draw_face(cr, look, e, pulse);
    cairo_restore(cr);
}

void draw_happy_overlay(cairo_t* cr, const FruitLook& look, double pulse) {
    cairo_save(cr);
    look.body_path(cr);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    face_area_path(cr, look);
    cairo_clip(cr);
    look.paint_body(cr);
    cairo_restore(cr);
    draw_face(cr, look, Expression::happy, pulse);
}

}  // namespace art
