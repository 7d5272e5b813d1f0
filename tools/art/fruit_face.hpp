#pragma once
// Fruit faces: big eyes (white, dark pupil, shine dot) and a mouth, in the
// expressions the fruit sprites need. All are drawn around the look's face
// point so every expression sits in the same place.
#include "fruit_looks.hpp"

namespace art {

enum class Expression {
    normal,   // calm smile
    excited,  // wide eyes looking up, open mouth
    worried,  // raised brows, small pupils, wobbly mouth, sweat drop
    happy,    // closed ^ ^ eyes, big open smile, blush
};

// `pulse` in [0, 1] varies the small animated details (blush, smile size).
void draw_face(cairo_t* cr, const FruitLook& look, Expression e, double pulse = 0);

// How far the jump images carry the face below its resting place, where the
// worn glasses sit in the jump state.
constexpr double jump_face_drop = 8;

// Adds the area every face covers, around the face point and over both eyes,
// and the lowered mouth of a jump image, to the current path; the happy
// overlay repaints it so no other face shows through, whichever body it is
// drawn over.
void face_area_path(cairo_t* cr, const FruitLook& look);

}  // namespace art
