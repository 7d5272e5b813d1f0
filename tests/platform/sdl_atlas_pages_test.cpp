// The atlas's pages on a software renderer: a page is decoded when first drawn
// and only then, let go after it has stood idle, drawn right again when it
// comes back, and a damaged page draws nothing while the others still draw.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/sdl/atlas_pages.hpp"
#include "platform/sdl/packed_atlas.hpp"
#include "platform/temp_dir.hpp"

namespace qv {
namespace {

using qv::testing::read_bytes;
using qv::testing::TempDir;
using qv::testing::write_bytes;

constexpr Uint32 red = 0xFF0000, blue = 0x0000FF, yellow = 0xFFFF00;

// Three pictures side by side, each one region: red 8 x 8 (opaque),
// blue 4 x 4 (opaque), and a yellow 4 x 4 whose left half is clear.
const std::vector<SDL_Rect> regions = {{0, 0, 8, 8}, {8, 0, 4, 4}, {12, 0, 4, 4}};

SurfacePtr atlas_pixels() {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_Rect yellow_half{14, 0, 2, 4};
    SDL_FillRect(s.get(), &regions[0], SDL_MapRGBA(s->format, 0xFF, 0, 0, 255));
    SDL_FillRect(s.get(), &regions[1], SDL_MapRGBA(s->format, 0, 0, 0xFF, 255));
    SDL_FillRect(s.get(), &yellow_half, SDL_MapRGBA(s->format, 0xFF, 0xFF, 0, 255));
    return s;
}

struct Target {
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_XRGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    Uint32 at(int x, int y) const {
        Uint32 p;
        std::memcpy(&p, static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
        return p & 0xFFFFFF;
    }
    // Draws the atlas rectangle at (x, y) as the canvas would, blending unless opaque.
    bool draw(AtlasPages& pages, const SDL_Rect& atlas_rect, int x, int y) {
        AtlasPages::Found f = pages.find(atlas_rect);
        if (!f.texture) return false;
        SDL_SetTextureBlendMode(f.texture, f.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_Rect dst{x, y, atlas_rect.w, atlas_rect.h};
        SDL_RenderCopy(renderer.get(), f.texture, &f.src, &dst);
        SDL_RenderFlush(renderer.get());
        return true;
    }
};

class AtlasPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = (dir_.path() / "atlas.pack").string();
        SurfacePtr s = atlas_pixels();
        ASSERT_TRUE(write_packed_atlas(path_, s.get(), regions));
    }
    // The fixture's packed atlas, opened for the software target.
    AtlasPages opened() {
        AtlasPages pages(target_.renderer.get(), true);
        EXPECT_TRUE(pages.open_packed(path_));
        return pages;
    }
    TempDir dir_;
    std::string path_;
    Target target_;
};

TEST_F(AtlasPagesTest, APageIsHeldFromItsFirstDrawUntilItStandsIdle) {
    AtlasPages pages = opened();
    EXPECT_EQ(pages.held_pixels(), 0u) << "nothing is decoded before it is drawn";
    ASSERT_TRUE(target_.draw(pages, {8, 0, 4, 4}, 0, 0));
    EXPECT_EQ(pages.held_pixels(), 16u) << "only the blue page";
    EXPECT_EQ(target_.at(3, 3), blue);

    // Drawn every frame, the red page stays; the blue one goes once idle long enough.
    for (std::uint64_t f = 0; f <= AtlasPages::idle_frames; ++f) {
        pages.next_frame();
        ASSERT_TRUE(target_.draw(pages, {0, 0, 8, 8}, 10, 10));
    }
    EXPECT_EQ(pages.held_pixels(), 64u) << "the blue page was let go";

    // Back again, it is decoded anew and draws as before.
    SDL_FillRect(target_.surface.get(), nullptr, 0);
    ASSERT_TRUE(target_.draw(pages, {8, 0, 4, 4}, 0, 0));
    EXPECT_EQ(target_.at(0, 0), blue);
    EXPECT_EQ(pages.held_pixels(), 80u);
}

TEST_F(AtlasPagesTest, ANewRoomLetsGoOfEveryPageAndDecodesWhatItDraws) {
    AtlasPages pages = opened();
    ASSERT_TRUE(target_.draw(pages, {0, 0, 8, 8}, 0, 0));
    ASSERT_TRUE(target_.draw(pages, {8, 0, 4, 4}, 0, 0));
    EXPECT_EQ(pages.held_pixels(), 80u);
    pages.let_go_all();
    EXPECT_EQ(pages.held_pixels(), 0u);
    SDL_FillRect(target_.surface.get(), nullptr, 0);
    ASSERT_TRUE(target_.draw(pages, {8, 0, 4, 4}, 0, 0));
    EXPECT_EQ(target_.at(1, 1), blue);
    EXPECT_EQ(pages.held_pixels(), 16u);
}

TEST_F(AtlasPagesTest, PartsOfAPageDrawAndClearPixelsBlend) {
    AtlasPages pages = opened();
    SDL_FillRect(target_.surface.get(), nullptr, red);
    ASSERT_TRUE(target_.draw(pages, {12, 0, 4, 4}, 0, 0));
    EXPECT_EQ(target_.at(0, 0), red) << "the clear half shows what is below";
    EXPECT_EQ(target_.at(3, 0), yellow);
    ASSERT_TRUE(target_.draw(pages, {2, 2, 3, 3}, 20, 20)) << "a part of the red page";
    EXPECT_EQ(target_.at(20, 20), red);
    EXPECT_FALSE(target_.draw(pages, {6, 0, 4, 4}, 0, 0)) << "a rectangle across two pages is in none";
    EXPECT_FALSE(target_.draw(pages, {0, 8, 4, 4}, 0, 0)) << "outside every page";
}

TEST_F(AtlasPagesTest, ADamagedPageDrawsNothingAndTheOthersStillDraw) {
    // Spoil the blue page's block: the blocks follow the 20-byte header and the three 20-byte entries.
    std::string bytes = read_bytes(path_);
    auto length = [&](int i) {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v |= std::uint32_t(static_cast<unsigned char>(bytes[36 + 20 * i + k])) << (8 * k);
        return v & 0x7FFFFFFFu;  // the top bit marks a page with no see-through pixel
    };
    std::size_t blue_block = 80 + length(0);
    for (std::size_t k = 0; k < length(1); ++k) bytes[blue_block + k] = '\xFF';
    write_bytes(path_, bytes);

    AtlasPages pages = opened();
    for (int attempt = 0; attempt < 2; ++attempt) EXPECT_FALSE(target_.draw(pages, {8, 0, 4, 4}, 0, 0));
    EXPECT_TRUE(target_.draw(pages, {0, 0, 8, 8}, 0, 0));
    EXPECT_EQ(target_.at(0, 0), red);
}

TEST_F(AtlasPagesTest, TheWholeAtlasAsOnePageIsNeverLetGo) {
    AtlasPages pages(target_.renderer.get(), false);
    SurfacePtr bgra(SDL_ConvertSurfaceFormat(atlas_pixels().get(), packed_atlas_format, 0));
    ASSERT_TRUE(pages.hold_whole(bgra.get()));
    for (std::uint64_t f = 0; f <= AtlasPages::idle_frames + 1; ++f) pages.next_frame();
    EXPECT_EQ(pages.held_pixels(), 16u * 8u);
    ASSERT_TRUE(target_.draw(pages, {6, 0, 4, 4}, 0, 0)) << "one atlas: any rectangle in it";
    EXPECT_EQ(target_.at(0, 0), red);
    EXPECT_EQ(target_.at(3, 3), blue);
}

}  // namespace
}  // namespace qv
