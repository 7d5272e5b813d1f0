#pragma once
// The common platform of each world skin, drawn into a 96 x 24 box; the
// breaking platform and its falling chunks reuse the same picture.
#include "canvas.hpp"

namespace art {

constexpr int platform_w = 96, platform_h = 24;

// `cracked` draws the fragile variant: the same slab with cracks and chips.
void draw_platform(cairo_t* cr, int skin, bool cracked);

// The jagged vertical lines the breaking platform splits along, as x at the
// given height; shared by the cracks and by the chunks that fall apart.
constexpr int crack_count = 3;
double crack_x(int crack, double y);

}  // namespace art
