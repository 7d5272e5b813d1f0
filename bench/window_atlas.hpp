#pragma once
// The packed atlas held as the software window holds it, with a 480 x 854
// surface in the window's XRGB format to draw on: the drawing benchmarks'
// common ground.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/sprites.hpp"
#include "platform/sdl/atlas_pages.hpp"

namespace qv {

struct WindowAtlas {
    const std::string assets = QUORVEX_ASSET_DIR;
    SpriteSet sprites = SpriteSet::load_manifest(assets + "/manifest.json");
    SurfacePtr window{SDL_CreateRGBSurfaceWithFormat(0, 480, 854, 32, SDL_PIXELFORMAT_XRGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(window.get())};
    AtlasPages pages{renderer.get(), true};

    // The held region of the first image of sprite `name`, its atlas
    // rectangle in `frame`; a texture of null, with the benchmark skipped, when it cannot be had.
    AtlasPages::Found first_image(benchmark::State& state, const std::string& name, SDL_Rect& frame) {
        if (!pages.open_packed(assets + "/atlas.pack")) {
            state.SkipWithError("no packed atlas");
            return {};
        }
        const Sprite& sprite = sprites.get(sprites.find(name));
        frame = {sprite.frames[0].x, sprite.frames[0].y, sprite.frames[0].w, sprite.frames[0].h};
        AtlasPages::Found f = pages.find(frame);
        if (!f.texture) state.SkipWithError("the picture did not load");
        return f;
    }
};

}  // namespace qv
