#pragma once
// What the shop's art modules share: the accessories' drawings and the small
// glasses and hat icons of the item buttons and tabs.
#include <array>
#include <string_view>

#include "canvas.hpp"

namespace art {

// Accessory pictures are 96 x 96 with their origin in the middle, which is
// the fruit's own origin: fruit-box point (x, y) is picture point (x + 16, y + 16).
constexpr int accessory_size = 96;
constexpr double fruit_to_accessory = 16;

// The list pictures are taller than the atlas allows in one piece: each is
// stored as bands of this height, image k being the band at k times it, which
// the list window stacks back together.
constexpr int shop_list_band = 620;

// The shop backgrounds are stored at half size and drawn at twice that.
constexpr int shop_background_scale = 2;

struct AccessoryArt {
    std::string_view name;
    int images;
    void (*draw)(cairo_t* cr, int image);  // in picture coordinates
    bool glasses;                          // glasses sit on the eyes, hats on top
};

extern const std::array<AccessoryArt, 19> accessory_arts;

void glasses_icon(cairo_t* cr, double cx, double cy, double scale);
void hat_icon(cairo_t* cr, double cx, double cy, double scale);

}  // namespace art
