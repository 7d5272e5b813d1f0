// atlas_cache: packs the sprite atlas beside its PNG in the form the game
// loads region by region, in a few milliseconds, instead of decoding the PNG.
// The manifest says where the sprites lie, and so how the atlas is cut.
//
//   atlas_cache ATLAS.png MANIFEST.json OUT.pack
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <exception>

#include "engine/sprites.hpp"
#include "platform/sdl/atlas_regions.hpp"
#include "platform/sdl/packed_atlas.hpp"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: atlas_cache ATLAS.png MANIFEST.json OUT.pack\n");
        return 2;
    }
    qv::SpriteSet sprites;
    try {
        sprites = qv::SpriteSet::load_manifest(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "atlas_cache: %s\n", e.what());
        return 1;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "atlas_cache: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    bool ok = qv::write_packed_atlas(argv[3], loaded, qv::atlas_regions(sprites, loaded->w, loaded->h));
    SDL_FreeSurface(loaded);
    if (!ok) {
        std::fprintf(stderr, "atlas_cache: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
