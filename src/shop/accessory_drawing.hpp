#pragma once
// The accessories over the fruit: what the fruit wears in a run, and the item
// shop's previews of each accessory on the chosen fruit.
#include "core/game_context.hpp"
#include "engine/engine.hpp"
#include "shop/accessory_offsets.hpp"

namespace qv {

// Every chosen accessory of fruit `fruit` at (x, y), hats first, then glasses,
// each at its cell for the body's state, with the body's animation frame.
// Ownership is not looked at. Nothing is drawn for a fruit outside 1 to 7.
void draw_worn_accessories(Engine& e, const GameContext& c, double fruit, bool jumping, double image, double x,
                           double y);

// An accessory on fruit `fruit` (1 to 7) at its preview offset.
void draw_accessory_preview(Engine& e, const SpriteIds& s, int fruit, const CatalogueEntry& accessory, double image,
                            double x, double y);

}  // namespace qv
