#pragma once
#include "engine/object_type.hpp"

namespace qv {

// Registers the platform spawner and the coin spawner.
void register_spawner_types(TypeRegistry& registry);

}  // namespace qv
