/*
 * Draws accessory sprites at the fruit's position plus an offset from the placement table. Worn
 * ones are found by their chosen flags, a preview by its catalogue entry, whatever its flag says.
 */
#include "shop/accessory_drawing.hpp"

#include "core/fruits.hpp"

namespace qv {

void draw_worn_accessories(Engine& e, const GameContext& c, double fruit, bool jumping, double image, double x,
                           double y) {
    if (!art_of_fruit(fruit)) return;
    const auto column = static_cast<std::size_t>(fruit) - 1;
    for (std::size_t row = 0; row < accessory_count; ++row) {
        const AccessoryPlacement& p = accessory_placements[row];
        if (c.globals.*p.chosen != 1) continue;
        const Offset at = jumping ? p.jump[column] : p.rest[column];
        e.draw_sprite(c.sprites.*placement_entries[row]->sprite, image, x + at.dx, y + at.dy);
    }
}

void draw_accessory_preview(Engine& e, const SpriteIds& s, int fruit, const CatalogueEntry& accessory, double image,
                            double x, double y) {
    for (const AccessoryPlacement& p : accessory_placements) {
        if (p.chosen != accessory.chosen) continue;
        // Fruit 4 with the little hat gets (-11, -18) from the exceptions; other cells fall back
        // to the resting offset.
        const Offset at = preview_offset(fruit, p);
        e.draw_sprite(s.*accessory.sprite, image, x + at.dx, y + at.dy);
    }
}

}  // namespace qv
