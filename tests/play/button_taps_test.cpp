// The in-run buttons take taps where they are drawn, also while the camera
// climbs fast and the view moves between a button's step and the drawing.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/temp_dir.hpp"
#include "play/o_char.hpp"
#include "support/atlas_ink.hpp"
#include "support/drawn_sprites.hpp"
#include "support/front_end_world.hpp"

namespace qv::test {
namespace {

struct Button {
    const char* type;
    const char* picture;
};
constexpr Button buttons[] = {{"obj_pause_button", "spr_pause_button"},
                              {"obj_jetpack_button", "spr_jetpack_button"},
                              {"obj_power_shield", "spr_power_shield_button"}};

// The first run of game_world1 with seed 1, both boosters bought, run for
// `frames` frames. In frame 15 the fruit rises from its first bounce; from
// frame 25 on it flies its own jetpack climb (as the jetpack button would
// start it), so both buttons stay unspent while the camera climbs fast.
std::unique_ptr<FrontEndWorld> climb(long frames) {
    auto w = std::make_unique<FrontEndWorld>("game_world1", 1, [](const std::filesystem::path& data) {
        qv::testing::write_bytes(data / "QV.dat", "[save]\njetpack=1\nshield=1\n");
    });
    for (long f = 0; f < frames; ++f) {
        if (f == 25) w->first_as<OChar>("o_char")->jetpack_ready = 1;
        w->run();
    }
    return w;
}

TEST(InRunButtons, ATapAnywhereOnTheDrawnPictureTakesEffectDuringAFastClimb) {
    const AtlasPixels& atlas = AtlasPixels::built();
    for (long frame : {15L, 40L, 70L}) {
        // What the frame before the tap showed, and how fast the view moved then.
        auto seen = climb(frame - 1);
        const double view_before = seen->engine().view().y;
        seen->run();
        const double climb_speed = view_before - seen->engine().view().y;
        EXPECT_GT(climb_speed, 10) << "the camera climbs fast in frame " << frame - 1;
        for (const Button& b : buttons) {
            std::vector<Blit> drawn = blits_of(*seen, b.picture);
            ASSERT_EQ(drawn.size(), 1u) << b.picture;
            auto ink = atlas.ink(drawn[0]);
            ASSERT_TRUE(ink);
            // The part of the picture on screen (the pause button's top lies above it).
            const double left = std::max(0.0, ink->left) + 4, right = std::min(480.0, ink->right) - 4;
            const double top = std::max(0.0, ink->top) + 4, bottom = std::min(854.0, ink->bottom) - 4;
            // 4 px in from each edge across the middle (the buttons are round), and the middle.
            const double cx = (left + right) / 2, cy = (top + bottom) / 2;
            for (auto [x, y] : {std::pair{left, cy}, std::pair{right, cy}, std::pair{cx, top}, std::pair{cx, bottom},
                                std::pair{cx, cy}}) {
                SCOPED_TRACE(::testing::Message() << b.type << " tapped at " << x << "," << y << " in frame " << frame);
                auto w = climb(frame);
                w->tap(x, y);
                w->run();
                Instance* button = w->first(b.type);
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->timer[0], 12) << "the tap was not taken";
            }
        }
    }
}

}  // namespace
}  // namespace qv::test
