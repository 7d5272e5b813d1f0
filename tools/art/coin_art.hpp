#pragma once
// The gold coin, shared by the pickup, the HUD icon and the shop prices.
#include "canvas.hpp"

namespace art {

// A coin of radius `r` centred on (cx, cy); `turn` in [-1, 1] is the cosine
// of its spin (1 face on, 0 edge on, negative shows the back).
void draw_coin(cairo_t* cr, double cx, double cy, double r, double turn);

}  // namespace art
