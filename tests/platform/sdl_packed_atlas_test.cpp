// The packed atlas: read back as written into rows of any pitch, and anything
// else refused (before the pixels' size is allocated) so the game falls back
// to the PNG.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sdl/packed_atlas.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/temp_dir.hpp"

namespace qv {
namespace {

using qv::testing::read_bytes;
using qv::testing::TempDir;
using qv::testing::write_bytes;

// RGBA32 pixels that differ everywhere, with see-through and opaque ones.
SurfacePtr small_surface() {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w * 4; ++x)
            static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = static_cast<Uint8>(y * 40 + x * 7);
    return s;
}

TEST(PackedAtlas, DecodesToTheSamePixelsInTheWindowsByteOrder) {
    TempDir dir;
    SurfacePtr s = small_surface();
    std::string path = (dir.path() / "atlas.lz4").string();
    ASSERT_TRUE(write_packed_atlas(path, s.get()));
    std::optional<PackedAtlas> a = PackedAtlas::open(path);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width(), 3);
    EXPECT_EQ(a->height(), 2);
    for (int pitch : {12, 20}) {  // packed rows, and rows padded as a texture's may be
        SCOPED_TRACE(pitch);
        std::vector<Uint8> out(static_cast<size_t>(pitch) * 2, 0xEE);
        ASSERT_TRUE(a->decode_into(out.data(), pitch));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const Uint8* rgba = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                const Uint8* bgra = out.data() + y * pitch + x * 4;
                EXPECT_EQ(bgra[0], rgba[2]);
                EXPECT_EQ(bgra[1], rgba[1]);
                EXPECT_EQ(bgra[2], rgba[0]);
                EXPECT_EQ(bgra[3], rgba[3]);
            }
        if (pitch > 12) {
            EXPECT_EQ(out[12], 0xEE) << "the padding is left alone";
        }
    }
    std::vector<Uint8> narrow(8 * 2);
    EXPECT_FALSE(a->decode_into(narrow.data(), 8)) << "a pitch shorter than a row";
}

TEST(PackedAtlas, RefusesAnythingElse) {
    TempDir dir;
    SurfacePtr s = small_surface();
    std::string good_path = (dir.path() / "good.lz4").string();
    ASSERT_TRUE(write_packed_atlas(good_path, s.get()));
    std::string good = read_bytes(good_path);
    auto with = [&](size_t at, std::uint32_t v) {
        std::string b = good;
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
        return b;
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool opens;  // the header passes; the block itself must then fail to decode
    };
    // Nothing guards the pixels' colours (a damaged copy shows wrong colours,
    // safely); a block that breaks LZ4's own structure is refused.
    std::string garbage = good.substr(0, 20) + std::string(good.size() - 20, '\xFF');
    const Case cases[] = {
        {"empty", "", false},
        {"header only, cut short", good.substr(0, 10), false},
        {"not our mark", "PNG....." + good.substr(8), false},
        {"the old raw format", "QVRGBA1" + std::string(1, '\0') + good.substr(8), false},
        {"truncated block", good.substr(0, good.size() - 1), false},
        {"trailing bytes", good + "x", false},
        {"zero width", with(8, 0), false},
        {"huge", with(8, 100000), false},
        {"a tiny block claiming a huge atlas", with(12, 16384), false},
        {"a block of garbage", garbage, true},
        {"a block for fewer pixels", with(8, 2), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = (dir.path() / "bad.lz4").string();
        write_bytes(path, c.bytes);
        std::optional<PackedAtlas> a = PackedAtlas::open(path);
        ASSERT_EQ(a.has_value(), c.opens);
        if (!a) continue;
        std::vector<Uint8> out(static_cast<size_t>(a->width()) * a->height() * 4);
        EXPECT_FALSE(a->decode_into(out.data(), a->width() * 4));
    }
    EXPECT_FALSE(PackedAtlas::open((dir.path() / "missing.lz4").string()));
    EXPECT_FALSE(PackedAtlas::open(dir.path().string())) << "a directory";
}

}  // namespace
}  // namespace qv
