// The cost of a frame on each screen outside a run, beside a frame of a run:
// the title and game-over screens must cost no more than play does. Every
// frame is drawn to the recording canvas.
#include <benchmark/benchmark.h>

#include <array>

#include "screen_world.hpp"

namespace qv {
namespace {

struct Screen {
    const char* name;
    const char* room;
    int settle;  // frames run before measuring: the keyboard shows after 50
};

constexpr std::array<Screen, 5> screens{{
    {"name entry", "start_screen", 60},
    {"title with banner", "main_screen", 5},
    {"world selection", "random_game_loading", 1},
    {"game over", "gameover_score_screen", 5},
    {"run", "game_world1", 5},
}};

void screen_frame(benchmark::State& state) {
    const Screen& screen = screens[static_cast<size_t>(state.range(0))];
    state.SetLabel(screen.name);
    ScreenWorld world(screen.room);
    Engine& engine = *world.engine;
    for (int i = 0; i < screen.settle; ++i) engine.run_frame();
    for (auto _ : state) {
        engine.run_frame();
        world.log.clear();
        // The world selection and a run move on; start the screen again when they do.
        if (engine.room().name != screen.room) {
            state.PauseTiming();
            engine.goto_room(screen.room);
            engine.run_frame();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(screen_frame)->DenseRange(0, static_cast<int>(screens.size()) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
