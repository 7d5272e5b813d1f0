// How the atlas is cut into pages: a sprite's images side by side on a shelf
// make one region, a shelf break or another sprite starts a new one, and in
// the game's own atlas every image of every sprite lies inside a region.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/atlas_regions.hpp"
#include "platform/sdl/packed_atlas.hpp"

namespace qv {
namespace {

Sprite sprite(const std::string& name, std::vector<RectI> frames, int picture = 0) {
    Sprite s = SpriteSet::box_sprite(name, frames.front().w, frames.front().h);
    s.frames = std::move(frames);
    s.picture = picture;
    return s;
}

bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

TEST(AtlasRegions, ASpritesImagesSideBySideMakeOneRegion) {
    SpriteSet set;
    set.add(sprite("walk", {{1, 1, 10, 10}, {13, 1, 10, 10}, {25, 1, 10, 10}}));   // one shelf, 2 px apart
    set.add(sprite("wrapped", {{37, 1, 10, 10}, {1, 13, 10, 10}}));                // runs onto the next shelf
    set.add(sprite("apart", {{50, 1, 4, 4}, {60, 1, 4, 4}}));                      // too far apart to join
    set.add(sprite("alias", {{1, 1, 10, 10}, {13, 1, 10, 10}, {25, 1, 10, 10}}));  // the same images again
    set.add(sprite("downloaded", {{0, 0, 64, 64}}, 3));                            // a run-time picture
    set.add(sprite("edge", {{1020, 20, 10, 10}}));                                 // past the atlas's edge
    set.add(sprite("bands", {{1, 40, 480, 214}, {483, 40, 480, 214}}));            // large: each alone
    const std::vector<SDL_Rect> expected = {{1, 1, 34, 10}, {37, 1, 10, 10},   {1, 13, 10, 10},   {50, 1, 4, 4},
                                            {60, 1, 4, 4},  {1020, 20, 4, 10}, {1, 40, 480, 214}, {483, 40, 480, 214}};
    std::vector<SDL_Rect> got = atlas_regions(set, 1024, 256);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(same(got[i], expected[i])) << got[i].x << "," << got[i].y << " " << got[i].w << "x" << got[i].h;
    }
}

TEST(AtlasRegions, EveryImageOfTheGamesAtlasLiesInOneOfItsPages) {
    const std::string assets = QUORVEX_ASSET_DIR;
    SpriteSet set = SpriteSet::load_manifest(assets + "/manifest.json");
    std::optional<PackedAtlas> packed = PackedAtlas::open(assets + "/atlas.pack");
    ASSERT_TRUE(packed) << "the build packs the atlas";
    int missing = 0;
    for (std::size_t s = 0; s < set.size(); ++s) {
        const Sprite& sp = set.get(static_cast<SpriteId>(s));
        for (const RectI& f : sp.frames) {
            bool held = false;
            for (const SDL_Rect& r : packed->regions())
                held = held || (f.x >= r.x && f.y >= r.y && f.x + f.w <= r.x + r.w && f.y + f.h <= r.y + r.h);
            if (!held && ++missing < 5) ADD_FAILURE() << sp.name << " has an image in no page";
        }
    }
    EXPECT_EQ(missing, 0);
}

}  // namespace
}  // namespace qv
