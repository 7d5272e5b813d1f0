#pragma once
// Consistency checks run before the atlas is written, so a drawing module
// that breaks a contract fails the build instead of the game.
#include "art_types.hpp"

namespace art {

// Throws std::runtime_error naming the first sprite that has no images,
// images of the wrong size, a collision box outside its picture, glyph
// columns that do not match its images, or a name used twice.
void check_sprites(const SpriteList& sprites);

}  // namespace art
