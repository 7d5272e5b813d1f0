#pragma once
// Drawing a whole fruit (body, outline, stem, face) in a pose, and the happy
// overlay that is painted over a fruit body.
#include "fruit_face.hpp"

namespace art {

// Squash and stretch about a point a little below the face, so the face
// barely moves while the body deforms. A stretched body is lifted just enough
// to keep its bottom inside the box, and the stem never rises above its
// resting place, so nothing is cut off at the box edges.
struct Pose {
    double sx = 1, sy = 1;
    double anchor_below_face = 6;  // 0 keeps the face exactly in place
    double shine = 0.75;           // opacity of the white highlight
};

// Draws in the current user space, where the fruit box is 64 x 64.
void draw_fruit(cairo_t* cr, const FruitLook& look, const Pose& pose, Expression e, double pulse = 0);

// Repaints the face area of the resting body with its own skin and draws the
// happy face there; nothing is painted outside the face area.
void draw_happy_overlay(cairo_t* cr, const FruitLook& look, double pulse);

constexpr double fruit_outline = 3.0;

}  // namespace art
