// The shop screens: entering one (every row and the frame created) and one
// of its frames, beside a frame of a run.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "screen_world.hpp"

namespace qv {
namespace {

constexpr std::array<const char*, 4> rooms{"shop_characters_screen", "shop_items_screen", "more_items_screen",
                                           "game_world1"};

// The room started and settled for three frames.
struct World : ScreenWorld {
    explicit World(const char* room) : ScreenWorld(room) {
        for (int i = 0; i < 3; ++i) engine->run_frame();
    }
};

// A frame that ends by entering the room again: the old room's sweep and the
// new room's creation, every row and the frame included.
void shop_enter(benchmark::State& state) {
    const char* room = rooms[static_cast<size_t>(state.range(0))];
    state.SetLabel(room);
    World w(room);
    for (auto _ : state) {
        w.engine->goto_room(room);
        w.engine->run_frame();
        w.log.clear();
    }
}
BENCHMARK(shop_enter)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void shop_frame(benchmark::State& state) {
    const char* room = rooms[static_cast<size_t>(state.range(0))];
    state.SetLabel(room);
    World w(room);
    for (auto _ : state) {
        w.engine->run_frame();
        w.log.clear();
        if (w.engine->room().name != room) {
            state.PauseTiming();
            w.engine->goto_room(room);
            w.engine->run_frame();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(shop_frame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
