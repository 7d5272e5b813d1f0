#pragma once
// Drawing a whole fruit (body, outline, stem, face) in a pose, and the happy
// overlay that is painted over a fruit body.
#include "fruit_face.hpp"

namespace art {

// Squash and stretch about the middle of the body's bottom, so the fruit
// keeps standing where it lands: `top_drop` says how far the body's highest
// point comes down (negative: it rises) and the width scales by `sx`. The
// stem rides on the body's top; the face keeps its shape and moves down by
// `face_drop` on its own, so the face and the top can be put exactly where
// the worn glasses and hat sit in each state.
struct Pose {
    double sx = 1;
    double top_drop = 0;
    double face_drop = 0;
    double shine = 0.75;  // opacity of the white highlight
};

// Draws in the current user space, where the fruit box is 64 x 64.
void draw_fruit(cairo_t* cr, const FruitLook& look, const Pose& pose, Expression e, double pulse = 0);

// Repaints the face area of the resting body with its own skin and draws the
// happy face there; nothing is painted outside the face area.
void draw_happy_overlay(cairo_t* cr, const FruitLook& look, double pulse);

constexpr double fruit_outline = 3.0;

}  // namespace art
