#pragma once
// The seven fruit characters as shapes in a 64 x 64 box: body outline, the
// body's paint (shading and skin texture), the stem and leaves on top, and
// where the face sits. Everything a fruit sprite needs is built from these.
#include <array>
#include <string_view>

#include "canvas.hpp"

namespace art {

struct FruitLook {
    std::string_view stem;         // sprite name stem: spr_<stem>_normal ...
    void (*body_path)(cairo_t*);   // the body outline, as a closed path
    void (*paint_body)(cairo_t*);  // fills the (already clipped) body: shading and texture
    void (*draw_top)(cairo_t*);    // stem, leaves, calyx: drawn over the outline
    double face_x, face_y;         // centre of the face; eyes sit above it, the mouth below
    double top_x, top_y;           // where the stem meets the body
    double shine_x, shine_y;       // the white highlight, upper left of the body
    double shine_rx, shine_ry;
    Rgba skin;  // mid skin tone, which lines the cracks of the broken fruit
};

// In the game's fruit order: apple, lemon, strawberry, pear, peach, orange, watermelon.
extern const std::array<FruitLook, 7> fruit_looks;

// A three-stop radial shade: lit near (lx, ly), `base` in the middle, `shade` at the rim.
void fill_shaded(cairo_t* cr, double lx, double ly, double radius, Rgba lit, Rgba base, Rgba shade);

}  // namespace art
