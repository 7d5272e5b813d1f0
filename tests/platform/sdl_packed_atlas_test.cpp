// The packed atlas: each region read back as written into rows of any pitch,
// and anything else refused (before the pixels' size is allocated) so the
// game falls back to the PNG.
#include <SDL_image.h>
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

// Two regions: the left two columns, and the last column's lower pixel. The
// first has see-through pixels and packs with zstd; made opaque, the second packs with LZ4.
const std::vector<SDL_Rect> two_regions = {{0, 0, 2, 2}, {2, 1, 1, 1}};

TEST(PackedAtlas, EachRegionDecodesToItsPixelsInTheWindowsByteOrder) {
    TempDir dir;
    SurfacePtr s = small_surface();
    static_cast<Uint8*>(s->pixels)[s->pitch + 2 * 4 + 3] = 255;  // the second region, opaque
    std::string path = (dir.path() / "atlas.pack").string();
    ASSERT_TRUE(write_packed_atlas(path, s.get(), two_regions));
    std::optional<PackedAtlas> a = PackedAtlas::open(path);
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->opaque(0));
    EXPECT_TRUE(a->opaque(1));
    EXPECT_FALSE(a->opaque(2));
    EXPECT_EQ(a->width(), 3);
    EXPECT_EQ(a->height(), 2);
    ASSERT_EQ(a->regions().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const SDL_Rect& r = a->regions()[i];
        EXPECT_EQ(r.x, two_regions[i].x);
        EXPECT_EQ(r.w, two_regions[i].w);
        for (int pitch : {r.w * 4, r.w * 4 + 8}) {  // packed rows, and rows padded as a texture's may be
            SCOPED_TRACE(::testing::Message() << "region " << i << ", pitch " << pitch);
            std::vector<Uint8> out(static_cast<size_t>(pitch) * r.h, 0xEE);
            ASSERT_TRUE(a->decode_region(i, out.data(), pitch));
            for (int y = 0; y < r.h; ++y)
                for (int x = 0; x < r.w; ++x) {
                    const Uint8* rgba = static_cast<Uint8*>(s->pixels) + (r.y + y) * s->pitch + (r.x + x) * 4;
                    const Uint8* bgra = out.data() + y * pitch + x * 4;
                    EXPECT_EQ(bgra[0], rgba[2]);
                    EXPECT_EQ(bgra[1], rgba[1]);
                    EXPECT_EQ(bgra[2], rgba[0]);
                    EXPECT_EQ(bgra[3], rgba[3]);
                }
            if (pitch > r.w * 4) {
                EXPECT_EQ(out[static_cast<size_t>(r.w) * 4], 0xEE) << "the padding is left alone";
            }
        }
    }
    std::vector<Uint8> narrow(4 * 2);
    EXPECT_FALSE(a->decode_region(0, narrow.data(), 4)) << "a pitch shorter than a row";
    EXPECT_FALSE(a->decode_region(2, narrow.data(), 8)) << "no such region";
    EXPECT_FALSE(write_packed_atlas(path, s.get(), {{2, 0, 2, 2}})) << "a region reaching outside";
}

// The build's own atlas, both codecs' regions, against the PNG it was packed from.
TEST(PackedAtlas, TheGamesAtlasDecodesToThePngsPixels) {
    const std::string assets = QUORVEX_ASSET_DIR;
    std::optional<PackedAtlas> a = PackedAtlas::open(assets + "/atlas.pack");
    ASSERT_TRUE(a) << "the build packs the atlas";
    SurfacePtr loaded(IMG_Load((assets + "/atlas.png").c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    SurfacePtr png(SDL_ConvertSurfaceFormat(loaded.get(), packed_atlas_format, 0));
    ASSERT_TRUE(png);
    ASSERT_EQ(a->width(), png->w);
    ASSERT_EQ(a->height(), png->h);
    std::size_t see_through = 0;
    for (std::size_t i = 0; i < a->regions().size(); ++i) {
        const SDL_Rect& r = a->regions()[i];
        const int row = r.w * 4;
        std::vector<Uint8> out(static_cast<size_t>(row) * r.h);
        ASSERT_TRUE(a->decode_region(i, out.data(), row)) << "region " << i;
        int rows_differing = 0;
        for (int y = 0; y < r.h; ++y)
            rows_differing += std::memcmp(out.data() + static_cast<size_t>(y) * row,
                                          static_cast<const Uint8*>(png->pixels) + (r.y + y) * png->pitch + r.x * 4,
                                          static_cast<size_t>(row)) != 0;
        EXPECT_EQ(rows_differing, 0) << "region " << i << " at " << r.x << "," << r.y;
        see_through += !a->opaque(i);
    }
    EXPECT_GT(see_through, 0u);
    EXPECT_LT(see_through, a->regions().size()) << "opaque regions too";
}

TEST(PackedAtlas, RefusesAnythingElse) {
    TempDir dir;
    SurfacePtr s = small_surface();
    static_cast<Uint8*>(s->pixels)[s->pitch + 2 * 4 + 3] = 255;  // the second region, opaque: LZ4
    std::string good_path = (dir.path() / "good.pack").string();
    ASSERT_TRUE(write_packed_atlas(good_path, s.get(), two_regions));
    std::string good = read_bytes(good_path);
    // Header: mark, width at 8, height at 12, count at 16; the regions' entries
    // of x, y, w, h and length from 20, 20 bytes each; then the blocks from 60.
    auto with = [&](size_t at, std::uint32_t v, std::string b = {}) {
        if (b.empty()) b = good;
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
        return b;
    };
    auto word = [&](size_t at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<Uint8>(good[at + i])) << (8 * i);
        return v;
    };
    constexpr std::uint32_t zstd_bit = 0x40000000u;  // in a length: the block is zstd
    ASSERT_TRUE(word(36) & zstd_bit) << "the see-through region packs with zstd";
    ASSERT_FALSE(word(56) & zstd_bit) << "the opaque region packs with LZ4";
    struct Case {
        const char* name;
        std::string bytes;
        bool opens;                        // the header passes; then
        std::vector<std::size_t> refused;  // these regions' blocks do not decode
    };
    // Nothing guards the pixels' colours (a damaged copy shows wrong colours,
    // safely); a block that breaks its codec's own structure is refused.
    std::string garbage = good.substr(0, 60) + std::string(good.size() - 60, '\xFF');
    const Case cases[] = {
        {"empty", "", false},
        {"header only, cut short", good.substr(0, 10), false},
        {"not our mark", "PNG....." + good.substr(8), false},
        {"the older single-block form", std::string("QVATLZ4") + '\0' + good.substr(8), false},
        {"the older LZ4-only form", std::string("QVATLZ4\x02") + good.substr(8), false},
        {"truncated block", good.substr(0, good.size() - 1), false},
        {"trailing bytes", good + "x", false},
        {"zero width", with(8, 0), false},
        {"huge", with(8, 100000), false},
        {"no regions", with(16, 0), false},
        {"more regions than the table holds", with(16, 3), false},
        {"a region outside the atlas", with(20, 2), false},
        {"a region of no pixels", with(28, 0), false},
        {"a region far past the atlas", with(24, 0xFFFFFFF0u), false},
        {"block lengths that overrun the file", with(36, 1000), false},
        {"a tiny block claiming a huge region", with(32, 16384, with(12, 16384)), false},
        {"blocks of garbage", garbage, true, {0, 1}},
        {"a region smaller than its block", with(28, 1), true, {0}},
        {"a zstd block read as LZ4", with(36, word(36) & ~zstd_bit), true, {0}},
        {"an LZ4 block read as zstd", with(56, word(56) | zstd_bit), true, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = (dir.path() / "bad.pack").string();
        write_bytes(path, c.bytes);
        std::optional<PackedAtlas> a = PackedAtlas::open(path);
        ASSERT_EQ(a.has_value(), c.opens);
        if (!a) continue;
        for (std::size_t i : c.refused) {
            const SDL_Rect& r = a->regions()[i];
            std::vector<Uint8> out(static_cast<size_t>(r.w) * r.h * 4);
            EXPECT_FALSE(a->decode_region(i, out.data(), r.w * 4)) << "region " << i;
        }
    }
    EXPECT_FALSE(PackedAtlas::open((dir.path() / "missing.pack").string()));
    EXPECT_FALSE(PackedAtlas::open(dir.path().string())) << "a directory";
}

}  // namespace
}  // namespace qv
