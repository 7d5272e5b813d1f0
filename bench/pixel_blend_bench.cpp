// A run's pictures put on a window-like XRGB surface two ways side by side:
// by SDL's software renderer, as the canvas drew them before, and by the
// canvas's own copy and blend (platform/sdl/pixel_blend.hpp), which leave the
// same pixels. The backdrop is an opaque copy; the others blend.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "window_atlas.hpp"

namespace qv {
namespace {

const char* const pictures[] = {"spr_background_1_1", "spr_platform_1_1", "spr_coin_normal",
                                "spr_platform_decoration_1_1"};

void put_picture(benchmark::State& state, bool own) {
    WindowAtlas atlas;
    SDL_Rect frame;
    const std::string name = pictures[state.range(0)];
    AtlasPages::Found f = atlas.first_image(state, name, frame);
    if (!f.texture) return;
    state.SetLabel(name);
    SDL_Surface* window = atlas.window.get();
    SDL_Renderer* renderer = atlas.renderer.get();
    SDL_SetTextureBlendMode(f.texture, f.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const Uint8* from = f.memory.pixels + f.src.y * f.memory.pitch + f.src.x * 4;
    const PixelRows onto{static_cast<Uint8*>(window->pixels), window->pitch};
    const int w = std::min(f.src.w, 480), h = std::min(f.src.h, 854);
    for (auto _ : state) {
        if (!own) {
            const SDL_Rect src{f.src.x, f.src.y, w, h}, dst{0, 0, w, h};
            SDL_RenderCopy(renderer, f.texture, &src, &dst);
            SDL_RenderFlush(renderer);
        } else if (f.opaque) {
            copy_pixels(from, f.memory.pitch, onto, w, h);
        } else {
            blend_pixels(from, f.memory.pitch, onto, w, h);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}

void picture_by_sdl(benchmark::State& state) { put_picture(state, false); }
void picture_by_canvas(benchmark::State& state) { put_picture(state, true); }
BENCHMARK(picture_by_sdl)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(picture_by_canvas)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
