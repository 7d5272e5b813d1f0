// The shop screens: entering one (every row and the frame created) and one
// of its frames, beside a frame of a run.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "../tests/support/memory_storage.hpp"
#include "../tests/support/service_recorders.hpp"
#include "app/game_content.hpp"
#include "platform/headless/recording_audio.hpp"
#include "platform/headless/recording_canvas.hpp"
#include "platform/headless/scripted_input.hpp"

namespace qv {
namespace {

constexpr std::array<const char*, 4> rooms{"shop_characters_screen", "shop_items_screen", "more_items_screen",
                                           "game_world1"};

struct World {
    EventLog log;
    RecordingCanvas canvas;
    RecordingAudio audio{log};
    ScriptedInput input;
    test::MemoryStorage storage;
    test::TestHttp http;
    test::TestUrls urls;
    test::TestAds ads;
    std::unique_ptr<Engine> engine;
    explicit World(const char* room) {
        engine = make_game_engine(load_game_content(QUORVEX_ASSET_DIR),
                                  {&canvas, &audio, &input, &storage, &http, &urls, &ads});
        engine->random().fix_seed(1);
        engine->start(room, types_before_room(*engine, room));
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
