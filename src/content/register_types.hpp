#pragma once
#include "engine/object_type.hpp"

namespace qv {

// Registers every object type of the game, parents before children.
void register_game_types(TypeRegistry& registry);
// The screens outside a run; part of register_game_types.
void register_front_end_types(TypeRegistry& registry);
// The shop's frame, lists and buttons; part of register_game_types.
void register_shop_types(TypeRegistry& registry);

}  // namespace qv
