// The HUD stays readable in the climb: nothing of the world draws over its
// digits, and the enemies' alert markers hang below it at their enemies' x.
#include <gtest/gtest.h>

#include <algorithm>

#include "run_objects_support.hpp"
#include "support/atlas_ink.hpp"

namespace qv::test {
namespace {

constexpr double fruit_y = 10000, view_top = fruit_y - 427;

bool overlaps(const InkBox& a, const Blit& b) {
    return b.dst_x < a.right && b.dst_x + b.dst_w > a.left && b.dst_y < a.bottom && b.dst_y + b.dst_h > a.top;
}

TEST(Hud, NoWorldSpriteDrawsOverTheDigitsAndTheAlertMarkersHangBelowThem) {
    // Platforms and pickups under the counters, enemies far above the fruit
    // at the x of the coin count and of the score.
    GameWorld w(play_room({{"obj_globals_ingame", 0, 0},
                           {"obj_camera_follower", 240, fruit_y},
                           {"o_char", 240, fruit_y},
                           {"obj_Platform", 60, view_top + 40},
                           {"obj_Platform", 250, view_top + 55},
                           {"obj_coin", 100, view_top + 50},
                           {"obj_enemy", 90, fruit_y - 900},
                           {"obj_enemy_2", 250, fruit_y - 1200}}));
    w.fruit().grav = 0;
    w.globals().coins = 888;
    w.run(3);
    w.globals().score_player = 88888888;
    w.run();

    const AtlasPixels& atlas = AtlasPixels::built();
    const Engine& e = w.engine();
    const std::string digits = e.sprites().get(e.font(w.globals().Txt_number_font).strip).name;
    const std::vector<Blit>& all = w.canvas.blits();
    // The HUD's digits: the number font's glyphs in the top 90 pixels.
    std::vector<size_t> hud;
    for (size_t k = 0; k < all.size(); ++k)
        if (image_of_blit(w, all[k], digits) >= 0 && all[k].dst_y < 90) hud.push_back(k);
    ASSERT_EQ(hud.size(), 3u + 8u) << "888 coins and an 8-digit score";
    const std::vector<std::string> hud_sprites{"spr_hud_backing", "spr_coin_hud", "spr_score_text_hud", digits};
    for (size_t k : hud) {
        auto ink = atlas.ink(all[k]);
        ASSERT_TRUE(ink);
        for (size_t later = k + 1; later < all.size(); ++later) {
            bool of_hud = std::any_of(hud_sprites.begin(), hud_sprites.end(),
                                      [&](const std::string& s) { return image_of_blit(w, all[later], s) >= 0; });
            EXPECT_FALSE(!of_hud && overlaps(*ink, all[later])) << "blit " << later << " drawn over digit " << k;
        }
    }

    std::vector<Blit> backing = blits_of(w, "spr_hud_backing");
    ASSERT_EQ(backing.size(), 1u);
    auto backing_ink = atlas.ink(backing[0]);
    ASSERT_TRUE(backing_ink);
    std::vector<Blit> markers = blits_of(w, "spr_enemy_alert");
    ASSERT_EQ(markers.size(), 2u) << "both enemies warn";
    std::vector<double> xs;
    for (const Blit& m : markers) {
        auto ink = atlas.ink(m);
        ASSERT_TRUE(ink);
        EXPECT_GE(ink->top, backing_ink->bottom) << "the marker reaches into the HUD";
        xs.push_back(ink->centre_x());
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], 90, 2) << "the marker keeps its enemy's x";
    EXPECT_NEAR(xs[1], 250, 2);
}

}  // namespace
}  // namespace qv::test
