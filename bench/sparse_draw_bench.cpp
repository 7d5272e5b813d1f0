// The run's tiled sprinkle layer of each world, drawn as the software window
// draws it: whole, and box by box where it has ink. The boxes' count is the
// "boxes" counter; a page with many boxes pays a copy's setup for each.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/sprites.hpp"
#include "platform/sdl/atlas_pages.hpp"
#include "platform/sdl/ink_boxes.hpp"

namespace qv {
namespace {

void sprinkle_layer(benchmark::State& state, bool boxed) {
    const std::string assets = QUORVEX_ASSET_DIR;
    SpriteSet sprites = SpriteSet::load_manifest(assets + "/manifest.json");
    const Sprite& tile = sprites.get(sprites.find("spr_background_tile_" + std::to_string(state.range(0))));
    SurfacePtr window(SDL_CreateRGBSurfaceWithFormat(0, 480, 854, 32, SDL_PIXELFORMAT_XRGB8888));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(window.get()));
    AtlasPages pages(renderer.get(), true);
    if (!pages.open_packed(assets + "/atlas.pack")) {
        state.SkipWithError("no packed atlas");
        return;
    }
    const SDL_Rect frame{tile.frames[0].x, tile.frames[0].y, tile.frames[0].w, tile.frames[0].h};
    AtlasPages::Found f = pages.find(frame);
    state.counters["boxes"] = f.ink ? static_cast<double>(f.ink->size()) : 0;
    for (auto _ : state) {
        for (int y : {-200, 440}) {  // the layer tiled down the view, as in a run
            SDL_Rect dst{0, y, frame.w, frame.h};
            if (boxed && f.ink) {
                for (const SDL_Rect& box : *f.ink) {
                    SDL_Rect to{dst.x + box.x, dst.y + box.y, box.w, box.h};
                    SDL_RenderCopy(renderer.get(), f.texture, &box, &to);
                }
            } else {
                SDL_RenderCopy(renderer.get(), f.texture, &f.src, &dst);
            }
        }
        SDL_RenderFlush(renderer.get());
    }
}

void sprinkles_whole(benchmark::State& state) { sprinkle_layer(state, false); }
void sprinkles_boxed(benchmark::State& state) { sprinkle_layer(state, true); }
BENCHMARK(sprinkles_whole)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(sprinkles_boxed)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
