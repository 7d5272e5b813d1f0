#pragma once
// The game's key codes for SDL keys: the phone-era codes the game tests for
// (37 left, 39 right, 8 back) and the letters and digits as their characters.
#include <optional>

#include <SDL.h>

namespace qv {

inline constexpr int key_back = 8;
inline constexpr int key_left = 37;
inline constexpr int key_right = 39;
inline constexpr int key_f3 = 114;  // the debug overlay's key in development builds

// Empty for a key the game has no code for.
std::optional<int> game_key(SDL_Keycode key);

}  // namespace qv
