// Whole runs of the play rooms, headless, with the automatic player steering
// and every frame drawn to the recording canvas: frames per second, the cost
// of a frame in each altitude band, and the cost of a room's first frame, in
// which every spawner lays out its part of the climb. The same on a room twice
// as tall shows that a frame costs what is in view, not what the room holds.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <sstream>
#include <string>

#include "../tests/support/play_room_run.hpp"
#include "../tools/layout/play_rooms.hpp"
#include "play/spawner_tables.hpp"

namespace qv {
namespace {

constexpr long frame_cap = 14000;
constexpr double climb_top = 10000;  // nothing stands higher up
const std::array<const char*, 4> room_names{"game_world1", "game_world2", "game_world3", "game_world4"};

// The game's content, plus the tall twin of the chosen room laid out by the
// layout tool's own code at twice the height.
GameContent content_with_tall(int room_index, std::string& tall_name) {
    GameContent content = load_game_content(QUORVEX_ASSET_DIR);
    const layout::PlayRoom& room = layout::play_rooms[static_cast<size_t>(room_index)];
    layout::RoomPlan plan = layout::plan_room(room, 2 * layout::room_height, layout::default_seed);
    tall_name = std::string(room.name) + "_tall";
    std::istringstream text(layout::room_text(room, plan, layout::default_seed));
    content.rooms.push_back(parse_room(text, tall_name));
    content.rooms.back().name = tall_name;
    return content;
}

// The chosen room twice as tall, its own layout unchanged and the extra
// height below it filled with as many platforms again: the same runs, with
// twice the platforms outside the view.
std::string add_padded(GameContent& content, int room_index) {
    const std::string name = room_names[static_cast<size_t>(room_index)];
    RoomDef padded;
    for (const RoomDef& r : content.rooms)
        if (r.name == name) padded = r;
    size_t platforms = padded.instances.size();
    double bottom = padded.height;
    padded.height *= 2;
    for (size_t i = 0; i < platforms; ++i)
        padded.instances.push_back(
            {"o_platform_oneway", 60.0 + static_cast<double>(i * 37 % 360),
             bottom + 200 + static_cast<double>(i) * (bottom - 400) / static_cast<double>(platforms)});
    padded.name = name + "_padded";
    content.rooms.push_back(padded);
    return padded.name;
}

// range(0): the room (0 to 3); range(1): 0 the room, 1 its tall twin laid out
// afresh, 2 the room with its padding of platforms below.
void whole_run(benchmark::State& state) {
    std::string tall;
    GameContent content = content_with_tall(static_cast<int>(state.range(0)), tall);
    std::string padded = add_padded(content, static_cast<int>(state.range(0)));
    const std::string rooms[] = {room_names[static_cast<size_t>(state.range(0))], tall, padded};
    std::string room = rooms[state.range(1)];
    std::array<double, band_count + 1> band_seconds{};
    std::array<long, band_count + 1> band_frames{};
    long frames = 0;
    double running = 0;  // seconds of the game's own work
    unsigned long long seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        test::PlayRoomRun run(content, room, seed++);
        Instance* fruit = run.engine().first(run.engine().type("o_char"));
        state.ResumeTiming();
        for (long f = 0; f < frame_cap && fruit && fruit->y > climb_top; ++f) {
            auto band = static_cast<size_t>(altitude_band(fruit->y));
            double decided_before = run.player().seconds_deciding();
            auto start = std::chrono::steady_clock::now();
            bool going = run.frame();
            // The game's own share of the frame: the player's thinking left out.
            double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() -
                           (run.player().seconds_deciding() - decided_before);
            band_seconds[band] += spent;
            running += spent;
            ++band_frames[band];
            ++frames;
            if (!going) break;
        }
    }
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    // The same without the automatic player's own thinking: the game alone.
    state.counters["game_frames_per_s"] = static_cast<double>(frames) / running;
    state.counters["frames_per_run"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    for (size_t b = 1; b <= band_count; ++b)
        if (band_frames[b])
            state.counters["band" + std::to_string(b) + "_game_us"] =
                1e6 * band_seconds[b] / static_cast<double>(band_frames[b]);
}

// The room's first frame: entering it creates the placed objects and runs
// every spawner, then the frame itself runs.
void first_frame(benchmark::State& state) {
    std::string tall;
    GameContent content = content_with_tall(static_cast<int>(state.range(0)), tall);
    std::string room = state.range(1) ? tall : room_names[static_cast<size_t>(state.range(0))];
    test::PlayRoomRun run(content, room, 1);
    for (auto _ : state) {
        run.engine().restart_room();
        run.frame();
    }
    state.counters["instances"] = static_cast<double>(run.engine().instance_count());
}

BENCHMARK(whole_run)
    ->ArgNames({"room", "tall"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(first_frame)->ArgNames({"room", "tall"})->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
