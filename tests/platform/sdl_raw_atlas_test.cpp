// The raw atlas copy: read back as written, and anything else refused so the
// game falls back to the PNG.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/sdl/raw_atlas.hpp"
#include "platform/temp_dir.hpp"

namespace qv {
namespace {

using qv::testing::read_bytes;
using qv::testing::TempDir;
using qv::testing::write_bytes;

// Writes a small surface to a raw file, reads it back, and then feeds the reader damaged copies of
// that file. The good bytes are made by the writer itself, so the damaged cases follow the real
// layout instead of a copy of it kept here. Surfaces from this helper and from the reader belong
// to the caller, which frees them.
SDL_Surface* small_surface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    // Row 0 holds bytes 0 to 11 and row 1 holds 40 to 51; no value repeats, so a shifted or
    // swapped row shows up.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w * 4; ++x)
            static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = static_cast<Uint8>(y * 40 + x);
    return s;
}

TEST(RawAtlas, ReadsBackWhatWasWritten) {
    TempDir dir;
    SDL_Surface* s = small_surface();
    std::string path = (dir.path() / "atlas.rgba").string();
    ASSERT_TRUE(write_raw_atlas(path, s));
    SDL_Surface* back = read_raw_atlas(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 3);
    EXPECT_EQ(back->h, 2);
    // Rows are found through each surface's own pitch and only their 12 pixel bytes (3 pixels of
    // 4) are compared, as the padding after them may differ.
    for (int y = 0; y < 2; ++y)
        EXPECT_EQ(std::memcmp(static_cast<Uint8*>(back->pixels) + y * back->pitch,
                              static_cast<Uint8*>(s->pixels) + y * s->pitch, 12), 0);
    SDL_FreeSurface(back);
    SDL_FreeSurface(s);
}

TEST(RawAtlas, RefusesAnythingElse) {
    TempDir dir;
    SDL_Surface* s = small_surface();
    std::string good_path = (dir.path() / "good.rgba").string();
    ASSERT_TRUE(write_raw_atlas(good_path, s));
    SDL_FreeSurface(s);
    std::string good = read_bytes(good_path);
    // Patches the width at bytes 8 to 11 and the height at 12 to 15, lowest byte first: 100000 is
    // 0x186A0 and is stored as A0 86 01 00. The pixels stay as they were, so the sizes no longer
    // match them.
    auto with_size = [&](std::uint32_t w, std::uint32_t h) {
        std::string b = good;
        for (int i = 0; i < 4; ++i) {
            b[8 + i] = static_cast<char>(w >> (8 * i));
            b[12 + i] = static_cast<char>(h >> (8 * i));
        }
        return b;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not our mark", "PNG....." + good.substr(8)},
        {"truncated pixels", good.substr(0, good.size() - 1)},
        {"trailing bytes", good + "x"},
        {"zero width", with_size(0, 2)},
        {"huge", with_size(100000, 100000)},
        {"sizes that overflow together", with_size(16384, 16384)},
    };
    for (const Case& c : cases) {
        std::string path = (dir.path() / "bad.rgba").string();
        write_bytes(path, c.bytes);
        SDL_Surface* back = read_raw_atlas(path);
        EXPECT_EQ(back, nullptr) << c.name;
        // The check above doesn't end the test, so a surface returned by mistake still has to be
        // freed.
        if (back) SDL_FreeSurface(back);
    }
    EXPECT_EQ(read_raw_atlas((dir.path() / "missing.rgba").string()), nullptr);
}

}  // namespace
}  // namespace qv
