#pragma once
// The development builds' debug overlay: F3 shows and hides the frame's cost,
// the instance counts and the fruit's fields over the game.
#include "engine/engine.hpp"

namespace qv {

void install_debug_overlay(Engine& engine);

}  // namespace qv
