/*
 * Hands an address to SDL_OpenURL and returns SDL's error text on failure.
 */
#include "platform/sdl/sdl_urls.hpp"

#include <SDL.h>

namespace qv {

std::optional<std::string> show_in_browser(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) return std::string(SDL_GetError());
    return std::nullopt;
}

}  // namespace qv
