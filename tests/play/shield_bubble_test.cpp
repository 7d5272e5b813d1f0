// The shield's bubble holds what it guards: the countdown digit beside the
// fruit and every hat on every fruit lie inside the bubble, clear of its rim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "run_objects_support.hpp"
#include "shop/catalogue.hpp"
#include "support/atlas_ink.hpp"

namespace qv::test {
namespace {

constexpr int inked = 8;        // fainter antialiasing fringe does not count as ink
constexpr double rim_band = 3;  // the rim's line and its sheen, measured in from the bubble's edge

struct Bubble {
    double cx, cy, inner;  // the clear inside: within `inner` of the middle
};

Bubble bubble_drawn(GameWorld& w) {
    std::vector<Blit> shield = blits_of(w, "spr_power_shield_effect");
    EXPECT_EQ(shield.size(), 1u);
    if (shield.empty()) return {0, 0, 0};
    auto box = AtlasPixels::built().ink(shield[0], inked);
    EXPECT_TRUE(box);
    if (!box) return {0, 0, 0};
    EXPECT_NEAR(box->right - box->left, box->bottom - box->top, 1) << "a round bubble";
    return {box->centre_x(), box->centre_y(), (box->right - box->left) / 2 - rim_band};
}

// How far past the bubble's clear inside the blit's ink reaches (<= 0: inside).
double reach_past(const Bubble& b, const Blit& blit) {
    double worst = -1e9;
    AtlasPixels::built().each_inked(blit, inked, [&](double x, double y, std::uint8_t) {
        worst = std::max(worst, std::hypot(x - b.cx, y - b.cy) - b.inner);
    });
    return worst;
}

struct ShieldedFruit {
    GameWorld w{play_room({{"obj_camera_follower", 240, 5000}, {"o_char", 240, 5000}})};
    ShieldedFruit() {
        w.fruit().grav = 0;
        // The alignment the HUD leaves in force in a run: the countdown sets none.
        w.engine().draw_state().halign = HAlign::left;
        w.engine().draw_state().valign = VAlign::middle;
        w.engine().create("obj_power_shield_effect", 240, 5000);
        w.run();
    }
};

TEST(ShieldBubble, TheCountdownDigitStaysInsideTheBubbleForEveryCount) {
    ShieldedFruit s;
    GameWorld& w = s.w;
    std::vector<std::string> seen;
    // Checked once in each count's 60 steps: at steps 51, 111, ... 291.
    for (int n = 51; n < 300; n += 60) {
        w.run(n == 51 ? 50 : 60);
        Bubble b = bubble_drawn(w);
        for (const Blit& glyph : blits_of(w, "spr_number_font")) {
            EXPECT_LE(reach_past(b, glyph), 0) << "the digit at step " << n << " reaches over the rim";
            seen.push_back(std::to_string(image_of_blit(w, glyph, "spr_number_font")));
        }
    }
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3", "4", "5"})) << "every count was looked at";
}

TEST(ShieldBubble, EveryHatOnEveryFruitStaysInsideTheBubbleAtRestAndInAJump) {
    ShieldedFruit s;
    GameWorld& w = s.w;
    GameGlobals& g = w.globals();
    const SpriteIds& ids = w.engine().globals<GameContext>().sprites;
    for (const CatalogueEntry& hat : catalogue) {
        if (hat.group != Group::hat) continue;
        for (const CatalogueEntry& other : catalogue)
            if (other.group == Group::hat || other.group == Group::glasses) g.*other.chosen = 0;
        g.*hat.chosen = 1;
        const std::string name = w.engine().sprites().get(ids.*hat.sprite).name;
        for (int fruit = 1; fruit <= 7; ++fruit)
            for (bool jumping : {false, true}) {
                SCOPED_TRACE(name + " on fruit " + std::to_string(fruit) + (jumping ? " in a jump" : " at rest"));
                g.fruit_character_skin = fruit;
                w.fruit().jump_sprite = jumping ? 1 : 0;
                w.fruit().sprite_time = 100;
                w.run();
                std::vector<Blit> drawn = blits_of(w, name);
                ASSERT_EQ(drawn.size(), 1u);
                EXPECT_LE(reach_past(bubble_drawn(w), drawn[0]), 0) << "px past the bubble's inside";
            }
    }
}

}  // namespace
}  // namespace qv::test
