// atlas_cache: writes the sprite atlas as raw RGBA beside its PNG, so the game
// loads it at start-up in a few milliseconds instead of decoding the PNG.
//
//   atlas_cache ATLAS.png OUT.rgba
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>

#include "platform/sdl/raw_atlas.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: atlas_cache ATLAS.png OUT.rgba\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "atlas_cache: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba || !qv::write_raw_atlas(argv[2], rgba)) {
        std::fprintf(stderr, "atlas_cache: cannot write %s\n", argv[2]);
        return 1;
    }
    SDL_FreeSurface(rgba);
    return 0;
}
