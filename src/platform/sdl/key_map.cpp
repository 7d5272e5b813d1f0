/*
 * Turns an SDL key into a game code: a switch takes the single keys, then range checks take
 * letters and digits.
 */
#include "key_map.hpp"

namespace qv {

std::optional<int> game_key(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return key_left;
        case SDLK_RIGHT: return key_right;
        // Escape is the desktop's back button.
        case SDLK_BACKSPACE:
        case SDLK_ESCAPE: return key_back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return 13;  // confirms the name entry
        // SDL numbers keypad 0 after keypad 9, so the range below cannot cover it.
        case SDLK_KP_0: return '0';
        case SDLK_F3: return key_f3;
        default: break;
    }
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return '1' + (key - SDLK_KP_1);
    return std::nullopt;
}

}  // namespace qv
