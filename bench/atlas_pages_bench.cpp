// What a screen's first frame costs the atlas: a fresh offscreen canvas opens
// the packed atlas and draws one frame of the screen, decoding every region
// the frame needs, against a frame of the same screen once they are held.
// Beside it, the decoding alone: the regions that frame draws from, decoded
// from the packed atlas as built, against the same pixels packed as LZ4
// blocks at LZ4's tightest level, the form the atlas had before.
#include <benchmark/benchmark.h>
#include <lz4.h>
#include <lz4hc.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

#include "platform/sdl/offscreen_canvas.hpp"
#include "platform/sdl/packed_atlas.hpp"
#include "screen_world.hpp"

namespace qv {
namespace {

// One row of the table that the benchmarks here share. The benchmark argument picks the row, its
// name becomes the label in the results, and its room is handed to ScreenWorld to start.
struct Screen {
    const char* name;
    const char* room;
};

// Each benchmark below takes its argument range from this table's size, so a row added here is
// measured by all four without further change.
constexpr std::array<Screen, 4> screens{{
    {"name entry", "start_screen"},
    {"title with banner", "main_screen"},
    {"item shop", "shop_items_screen"},
    {"run", "game_world1"},
}};

// With `fresh`, each iteration times the opening of a new canvas plus one frame on it. Without it,
// one canvas lives through the whole loop and only the frame is timed.
void screen_with_atlas(benchmark::State& state, bool fresh) {
    const Screen& screen = screens[static_cast<size_t>(state.range(0))];
    state.SetLabel(screen.name);
    ScreenWorld world(screen.room);
    Engine& engine = *world.engine;
    // These frames go to the recording canvas, so the atlas canvas first draws the screen's sixth
    // frame (5 + 1), the count regions_drawn also runs.
    for (int i = 0; i < 5; ++i) engine.run_frame();
    const std::string atlas = std::string(QUORVEX_ASSET_DIR) + "/atlas.png";
    auto canvas = std::make_unique<OffscreenCanvas>(atlas);
    engine.set_canvas(canvas.get());
    // Untimed: it makes the kept canvas decode what it needs before the loop starts.
    engine.run_frame();
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            // The engine must let go of the old canvas before it is destroyed. Resetting it here
            // also keeps its teardown out of the timed part, where the assignment below would
            // otherwise do it.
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

// The regions of `atlas` that a screen's first frame draws from.
std::vector<std::size_t> regions_drawn(const Screen& screen, const PackedAtlas& atlas) {
    ScreenWorld world(screen.room);
    for (int i = 0; i < 6; ++i) world.engine->run_frame();
    std::set<std::size_t> drawn;
    for (const Blit& b : world.canvas.blits()) {
        if (b.picture != 0) continue;
        for (std::size_t i = 0; i < atlas.regions().size(); ++i) {
            const SDL_Rect& r = atlas.regions()[i];
            // The source must lie wholly inside the region, shared edges included: for a region at
            // x 10 and 20 wide, a source at x 15 may be 15 wide (30 <= 30) but not 16.
            if (b.src.x >= r.x && b.src.y >= r.y && b.src.x + b.src.w <= r.x + r.w && b.src.y + b.src.h <= r.y + r.h)
                drawn.insert(i);
        }
    }
    return {drawn.begin(), drawn.end()};
}

// Both variants do the same setup, decoding and compressing every region, so the loop only writes
// into buffers already allocated at their full size.
void decode_first_frame_regions(benchmark::State& state, bool as_lz4) {
    const Screen& screen = screens[static_cast<size_t>(state.range(0))];
    state.SetLabel(screen.name);
    std::ifstream in(std::string(QUORVEX_ASSET_DIR) + "/atlas.pack", std::ios::binary);
    std::optional<PackedAtlas> atlas = PackedAtlas::parse({std::istreambuf_iterator<char>(in), {}});
    if (!atlas) {
        state.SkipWithError("no packed atlas");
        return;
    }
    const std::vector<std::size_t> drawn = regions_drawn(screen, *atlas);
    std::vector<std::vector<char>> pixels;
    std::vector<std::string> lz4_blocks;
    std::size_t packed = 0, raw = 0;
    for (std::size_t i : drawn) {
        const SDL_Rect& r = atlas->regions()[i];
        // Four bytes a pixel with no padding between rows: a 64 by 32 region takes 8192 bytes at a
        // pitch of 256.
        pixels.emplace_back(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h) * 4);
        const int size = static_cast<int>(pixels.back().size());
        atlas->decode_region(i, pixels.back().data(), r.w * 4);
        // The bound is LZ4's worst case, so the compressor has room even for pixels that don't
        // shrink. The block is then cut to the size returned, because decompression must be given
        // the exact compressed length.
        std::string block(static_cast<std::size_t>(LZ4_compressBound(size)), '\0');
        block.resize(static_cast<std::size_t>(LZ4_compress_HC(pixels.back().data(), block.data(), size,
                                                              static_cast<int>(block.size()), LZ4HC_CLEVEL_MAX)));
        lz4_blocks.push_back(std::move(block));
        raw += pixels.back().size();
    }
    for (auto _ : state) {
        bool ok = true;
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            const SDL_Rect& r = atlas->regions()[drawn[k]];
            if (as_lz4) {
                const int size = static_cast<int>(pixels[k].size());
                // A good block returns exactly the region's byte count, a malformed one a negative
                // number. `ok` comes last so that an earlier failure doesn't skip the call.
                ok = LZ4_decompress_safe(lz4_blocks[k].data(), pixels[k].data(), static_cast<int>(lz4_blocks[k].size()),
                                         size) == size &&
                     ok;
            } else {
                ok = atlas->decode_region(drawn[k], pixels[k].data(), r.w * 4) && ok;
            }
        }
        if (!ok) state.SkipWithError("a region did not decode");
        benchmark::DoNotOptimize(pixels.data());
    }
    // Stays zero for the packed variant, which reports no packed size.
    for (const std::string& b : lz4_blocks) packed += as_lz4 ? b.size() : 0;
    state.counters["regions"] = static_cast<double>(drawn.size());
    state.counters["pixel_MB"] = static_cast<double>(raw) / 1e6;
    if (as_lz4) state.counters["packed_kB"] = static_cast<double>(packed) / 1e3;
}

void first_frame_of_a_screen(benchmark::State& state) { screen_with_atlas(state, true); }
void frame_with_its_pages_held(benchmark::State& state) { screen_with_atlas(state, false); }
// DenseRange includes both ends, hence the minus one: four screens give arguments 0 to 3.
BENCHMARK(first_frame_of_a_screen)->DenseRange(0, static_cast<int>(screens.size()) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(frame_with_its_pages_held)
    ->DenseRange(0, static_cast<int>(screens.size()) - 1)
    ->Unit(benchmark::kMillisecond);
void first_frame_decoding_as_lz4(benchmark::State& state) { decode_first_frame_regions(state, true); }
void first_frame_decoding_as_packed(benchmark::State& state) { decode_first_frame_regions(state, false); }
BENCHMARK(first_frame_decoding_as_lz4)
    ->DenseRange(0, static_cast<int>(screens.size()) - 1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(first_frame_decoding_as_packed)
    ->DenseRange(0, static_cast<int>(screens.size()) - 1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
