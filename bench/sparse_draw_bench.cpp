// The run's tiled sprinkle layer of each world, drawn as the software window
// has drawn it: by SDL whole, and box by box where it has ink (the boxes'
// count is the "boxes" counter; a page with many boxes pays a copy's setup
// for each); and as it draws it now, by the canvas through the page's runs
// ("touched": the pixels its runs hold, of the page's "pixels").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "platform/sdl/ink_boxes.hpp"
#include "window_atlas.hpp"

namespace qv {
namespace {

void sprinkle_layer(benchmark::State& state, bool boxed) {
    WindowAtlas atlas;
    SDL_Rect frame;
    AtlasPages::Found f = atlas.first_image(state, "spr_background_tile_" + std::to_string(state.range(0)), frame);
    if (!f.texture) return;
    SDL_Renderer* renderer = atlas.renderer.get();
    state.counters["boxes"] = f.ink ? static_cast<double>(f.ink->size()) : 0;
    for (auto _ : state) {
        for (int y : {-200, 440}) {  // the layer tiled down the view, as in a run
            SDL_Rect dst{0, y, frame.w, frame.h};
            if (boxed && f.ink) {
                for (const SDL_Rect& box : *f.ink) {
                    SDL_Rect to{dst.x + box.x, dst.y + box.y, box.w, box.h};
                    SDL_RenderCopy(renderer, f.texture, &box, &to);
                }
            } else {
                SDL_RenderCopy(renderer, f.texture, &f.src, &dst);
            }
        }
        SDL_RenderFlush(renderer);
    }
}

void sprinkles_by_runs(benchmark::State& state) {
    WindowAtlas atlas;
    SDL_Rect frame;
    AtlasPages::Found f = atlas.first_image(state, "spr_background_tile_" + std::to_string(state.range(0)), frame);
    if (!f.texture || !f.runs) return;
    state.counters["touched"] = static_cast<double>(f.runs->touched());
    state.counters["pixels"] = static_cast<double>(frame.w) * frame.h;
    const SDL_Surface* window = atlas.window.get();
    for (auto _ : state) {
        for (int y : {-200, 440}) {
            const int top = std::max(0, -y), h = std::min(frame.h - top, window->h - std::max(y, 0));
            const SDL_Rect part{f.src.x, f.src.y + top, std::min(frame.w, window->w), h};
            f.runs->put(f.memory, part,
                        {static_cast<Uint8*>(window->pixels) + std::max(y, 0) * window->pitch, window->pitch});
        }
        benchmark::ClobberMemory();
    }
}

void sprinkles_whole(benchmark::State& state) { sprinkle_layer(state, false); }
void sprinkles_boxed(benchmark::State& state) { sprinkle_layer(state, true); }
BENCHMARK(sprinkles_whole)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(sprinkles_boxed)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(sprinkles_by_runs)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
