// atlas_cache: packs the sprite atlas beside its PNG in the form the game
// loads at start-up in a few milliseconds instead of decoding the PNG.
//
//   atlas_cache ATLAS.png OUT.lz4
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "platform/sdl/packed_atlas.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: atlas_cache ATLAS.png OUT.lz4\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "atlas_cache: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    bool ok = qv::write_packed_atlas(argv[2], loaded);
    SDL_FreeSurface(loaded);
    if (!ok) {
        std::fprintf(stderr, "atlas_cache: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
