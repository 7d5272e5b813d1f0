#pragma once
// Fruit faces: big eyes (white, dark pupil, shine dot) and a mouth, in the
// expressions the fruit sprites need. All are drawn around the look's face
// point so every expression sits in the same place.
#include "fruit_looks.hpp"

namespace art {

enum class Expression {
    normal,   // calm smile
    blink,    // lids half down
    excited,  // wide eyes looking up, open mouth
    worried,  // raised brows, small pupils, wobbly mouth, sweat drop
    happy,    // closed ^ ^ eyes, big open smile, blush
};

// `pulse` in [0, 1] varies the small animated details (blush, smile size).
void draw_face(cairo_t* cr, const FruitLook& look, Expression e, double pulse = 0);

// Half-size radii of the area a face covers around the face point; the happy
// overlay repaints this area so no other face shows through.
constexpr double face_patch_rx = 18.5, face_patch_ry = 16.5, face_patch_dy = 2.5;

}  // namespace art
