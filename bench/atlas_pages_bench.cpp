// What a screen's first frame costs the atlas: a fresh offscreen canvas opens
// the packed atlas and draws one frame of the screen, decoding every region
// the frame needs, against a frame of the same screen once they are held.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "platform/sdl/offscreen_canvas.hpp"
#include "screen_world.hpp"

namespace qv {
namespace {

struct Screen {
    const char* name;
    const char* room;
};

constexpr std::array<Screen, 4> screens{{
    {"name entry", "start_screen"},
    {"title with banner", "main_screen"},
    {"item shop", "shop_items_screen"},
    {"run", "game_world1"},
}};

void screen_with_atlas(benchmark::State& state, bool fresh) {
    const Screen& screen = screens[static_cast<size_t>(state.range(0))];
    state.SetLabel(screen.name);
    ScreenWorld world(screen.room);
    Engine& engine = *world.engine;
    for (int i = 0; i < 5; ++i) engine.run_frame();
    const std::string atlas = std::string(QUORVEX_ASSET_DIR) + "/atlas.png";
    auto canvas = std::make_unique<OffscreenCanvas>(atlas);
    engine.set_canvas(canvas.get());
    engine.run_frame();
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            engine.set_canvas(&world.canvas);
            canvas.reset();
            state.ResumeTiming();
            canvas = std::make_unique<OffscreenCanvas>(atlas);
            engine.set_canvas(canvas.get());
        }
        engine.run_frame();
        world.log.clear();
    }
}

void first_frame_of_a_screen(benchmark::State& state) { screen_with_atlas(state, true); }
void frame_with_its_pages_held(benchmark::State& state) { screen_with_atlas(state, false); }
BENCHMARK(first_frame_of_a_screen)->DenseRange(0, static_cast<int>(screens.size()) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(frame_with_its_pages_held)
    ->DenseRange(0, static_cast<int>(screens.size()) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
