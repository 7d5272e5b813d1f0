// A run's pictures put on a window-like XRGB surface two ways side by side:
// by SDL's software renderer, as the canvas drew them before, and by the
// canvas's own copy and blend (platform/sdl/pixel_blend.hpp), which leave the
// same pixels. The backdrop is an opaque copy; the others blend.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/sprites.hpp"
#include "platform/sdl/atlas_pages.hpp"

namespace qv {
namespace {

const char* const pictures[] = {"spr_background_1_1", "spr_platform_1_1", "spr_coin_normal",
                                "spr_platform_decoration_1_1"};

void put_picture(benchmark::State& state, bool own) {
    const std::string assets = QUORVEX_ASSET_DIR;
    SpriteSet sprites = SpriteSet::load_manifest(assets + "/manifest.json");
    const std::string name = pictures[state.range(0)];
    const Sprite& sprite = sprites.get(sprites.find(name));
    SurfacePtr window(SDL_CreateRGBSurfaceWithFormat(0, 480, 854, 32, SDL_PIXELFORMAT_XRGB8888));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(window.get()));
    AtlasPages pages(renderer.get(), true);
    if (!pages.open_packed(assets + "/atlas.lz4")) {
        state.SkipWithError("no packed atlas");
        return;
    }
    const SDL_Rect frame{sprite.frames[0].x, sprite.frames[0].y, sprite.frames[0].w, sprite.frames[0].h};
    AtlasPages::Found f = pages.find(frame);
    if (!f.texture || !f.memory.pixels) {
        state.SkipWithError("the picture did not load");
        return;
    }
    state.SetLabel(name);
    SDL_SetTextureBlendMode(f.texture, f.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const Uint8* from = f.memory.pixels + f.src.y * f.memory.pitch + f.src.x * 4;
    const PixelRows onto{static_cast<Uint8*>(window->pixels), window->pitch};
    const int w = std::min(f.src.w, 480), h = std::min(f.src.h, 854);
    for (auto _ : state) {
        if (!own) {
            const SDL_Rect src{f.src.x, f.src.y, w, h}, dst{0, 0, w, h};
            SDL_RenderCopy(renderer.get(), f.texture, &src, &dst);
            SDL_RenderFlush(renderer.get());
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
