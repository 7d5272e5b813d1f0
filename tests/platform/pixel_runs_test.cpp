// A see-through picture put through its runs leaves what SDL's blend of
// every one of its pixels leaves, whatever part of it is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/sdl/pixel_runs.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace qv {
namespace {

Uint32& at(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

constexpr int side = 64;

// Each picture's alpha at (x, y); its colours come from a small generator.
struct PictureCase {
    const char* name;
    std::function<int(int x, int y)> alpha;
};

const PictureCase pictures[] = {
    // A few dots on clear, as the run's sprinkles are.
    {"sparse dots", [](int x, int y) { return (x * 7 + y * 13) % 29 == 0 ? 255
                                              : (x + y) % 31 == 0        ? 90
                                                                         : 0; }},
    // A disc: an opaque middle wider than a copied stretch, soft edges.
    {"soft disc",
     [](int x, int y) {
         const double d = std::hypot(x - 31.5, y - 31.5);
         return d < 24 ? 255 : d < 28 ? static_cast<int>((28 - d) * 60) : 0;
     }},
    // Along each row, clear gaps and opaque stretches either side of where a
    // run is split: 7, 8 and 9 clear pixels, 15, 16 and 17 opaque ones.
    {"stretches at the split lengths",
     [](int x, int y) {
         const int widths[] = {3, 7, 2, 8, 2, 9, 15, 1, 16, 1, 17};
         int at = (x + y) % side;
         for (int i = 0; i < 11; ++i) {
             if (at < widths[i]) return i % 2 ? 0 : (i >= 6 ? 255 : 128);
             at -= widths[i];
         }
         return 200;
     }},
    {"all clear", [](int, int) { return 0; }},
    {"all opaque", [](int, int) { return 255; }},
};

class PixelRunsPut : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PixelRunsPut, LeavesWhatSdlsBlendOfEveryPixelLeaves) {
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(picture);
    Uint32 seed = 99;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            at(picture.get(), x, y) = Uint32(GetParam().alpha(x, y)) << 24 | ((seed = seed * 69069 + 1) >> 8);
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    const auto* pixels = static_cast<const Uint8*>(picture->pixels);
    const PixelRuns runs(pixels, side, side, picture->pitch);
    const TextureMemory memory{pixels, picture->pitch, true};
    // The whole, and parts whose edges cut through runs.
    for (const SDL_Rect& part : {SDL_Rect{0, 0, side, side}, SDL_Rect{5, 3, 40, 50}, SDL_Rect{17, 20, 1, 9},
                                 SDL_Rect{30, 0, 34, 64}, SDL_Rect{0, 63, 64, 1}}) {
        SurfacePtr by_sdl(SDL_CreateRGBSurfaceWithFormat(0, side + 8, side + 8, 32, SDL_PIXELFORMAT_XRGB8888));
        SurfacePtr ours(SDL_CreateRGBSurfaceWithFormat(0, side + 8, side + 8, 32, SDL_PIXELFORMAT_XRGB8888));
        SDL_FillRect(by_sdl.get(), nullptr, 0x4080C0);
        SDL_FillRect(ours.get(), nullptr, 0x4080C0);
        SDL_Rect cut = part, onto{4, 6, 0, 0};
        ASSERT_EQ(SDL_BlitSurface(picture.get(), &cut, by_sdl.get(), &onto), 0);
        runs.put(memory, part, {static_cast<Uint8*>(ours->pixels) + 6 * ours->pitch + 4 * 4, ours->pitch});
        int differing = 0;
        for (int y = 0; y < by_sdl->h; ++y)
            for (int x = 0; x < by_sdl->w; ++x)
                differing += (at(by_sdl.get(), x, y) & 0xFFFFFF) != (at(ours.get(), x, y) & 0xFFFFFF);
        EXPECT_EQ(differing, 0) << "part at " << part.x << "," << part.y << " of " << part.w << " x " << part.h;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PixelRunsPut, ::testing::ValuesIn(pictures), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
});

TEST(PixelRuns, TouchOnlyWhatIsNotClearAndTheShortGapsBetween) {
    struct Case {
        int clear_between;  // clear pixels between two inked ones on one row
        long touched;
    };
    // A gap shorter than eight is blended through; a longer one is skipped.
    for (const Case& c : {Case{1, 3}, Case{7, 9}, Case{8, 2}, Case{20, 2}}) {
        Uint32 row[32] = {};
        row[0] = 0x80FFFFFF;
        row[1 + c.clear_between] = 0x80FFFFFF;
        const PixelRuns runs(reinterpret_cast<const Uint8*>(row), 32, 1, sizeof row);
        EXPECT_EQ(runs.touched(), c.touched) << c.clear_between << " clear between";
    }
}

TEST(PixelRuns, KnowTheRectanglesThatAreOpaque) {
    // Rows of 40: 4 clear, 30 opaque, a half-clear one, 5 clear; a last row of 8 opaque only.
    constexpr int w = 40, h = 4;
    Uint32 pixels[h][w] = {};
    for (int y = 0; y < 3; ++y) {
        for (int x = 4; x < 34; ++x) pixels[y][x] = 0xFF102030;
        pixels[y][34] = 0x80102030;
    }
    for (int x = 0; x < 8; ++x) pixels[3][x] = 0xFF102030;
    const PixelRuns runs(reinterpret_cast<const Uint8*>(pixels), w, h, w * 4);
    struct Case {
        SDL_Rect r;
        bool opaque;
    };
    const Case cases[] = {
        {{4, 0, 30, 3}, true},   // the opaque block, whole
        {{10, 1, 5, 2}, true},   // inside it
        {{3, 0, 5, 1}, false},   // one clear pixel in
        {{30, 0, 5, 1}, false},  // the half-clear one in
        {{4, 0, 30, 4}, false},  // the last row is clear there
        {{0, 3, 8, 1}, false},   // opaque but narrower than a copied stretch: blended, to the same pixels
        {{4, 2, 30, 3}, false},  // reaching below the picture
        {{-1, 0, 5, 1}, false},  // reaching left of it
    };
    for (const Case& c : cases)
        EXPECT_EQ(runs.all_opaque(c.r), c.opaque) << c.r.x << "," << c.r.y << " " << c.r.w << " x " << c.r.h;
}

}  // namespace
}  // namespace qv
