// The fruit's vertical rules: the bounce, the early bounce, one-way and solid
// platforms.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/game_world.hpp"

namespace qv::test {
namespace {

// The fruit's collision area ends 29 pixels below its position; a platform's
// starts at its position.
constexpr double fruit_bottom = 29;
constexpr double platform_y = 1000;

TEST(FruitBounce, RisesThreeHundredPixelsInNineteenFramesAndBouncesAgainAfterThirtyNine) {
    double start = platform_y - fruit_bottom;  // standing on the platform
    GameWorld w(play_room({{"o_char", 240, start}, {"o_platform_oneway", 240, platform_y}}));
    std::vector<long> bounce_frames;
    std::vector<double> ys;
    for (int f = 0; f < 80; ++f) {
        w.log.clear();
        w.run();
        if (w.sounds_played("sound_jump")) bounce_frames.push_back(f);
        ys.push_back(w.fruit().y);
    }
    ASSERT_GE(bounce_frames.size(), 3u);
    EXPECT_EQ(bounce_frames[0], 0);  // never stays still on a platform
    EXPECT_EQ(bounce_frames[1] - bounce_frames[0], 39);
    EXPECT_EQ(bounce_frames[2] - bounce_frames[1], 39);
    // The rise of the first bounce, measured from the point of the bounce.
    auto apex = std::min_element(ys.begin(), ys.begin() + bounce_frames[1]);
    EXPECT_NEAR(start - *apex, 296.4, 1e-6);
    EXPECT_EQ(apex - ys.begin() - bounce_frames[0], 19);
}

TEST(FruitBounce, BouncesFromUpToThreePixelsAbovePlatformInItsFirstStep) {
    struct Case {
        double gap;  // between the fruit's area and the platform
        bool first_step;
    };
    for (Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{2.9, true}, Case{3, false}, Case{10, false}}) {
        GameWorld w(
            play_room({{"o_char", 240, platform_y - fruit_bottom - c.gap}, {"o_platform_oneway", 240, platform_y}}));
        w.run();
        EXPECT_EQ(w.sounds_played("sound_jump") == 1, c.first_step) << "gap " << c.gap;
        if (c.first_step) {
            EXPECT_EQ(w.fruit().vspd, -30) << "gap " << c.gap;
        }
    }
}

TEST(FruitBounce, RisesThroughAOneWayPlatformAndBouncesOffItOnceFalling) {
    // Starting below the platform and rising, the fruit passes into it, keeps
    // its speed and gravity, and bounces as soon as it starts to fall inside it.
    GameWorld w(play_room({{"o_char", 240, 1090}, {"o_platform_oneway", 240, platform_y}}));
    w.fruit().vspd = -16;
    double expected_vspd = -16;
    bool bounced = false;
    for (int f = 0; f < 20 && !bounced; ++f) {
        double y_before = w.fruit().y;
        w.log.clear();
        w.run();
        if (w.sounds_played("sound_jump")) {
            bounced = true;
            EXPECT_GT(expected_vspd + 1.6, 0) << "bounced only once falling";
            EXPECT_TRUE(w.fruit().on_oneway(0)) << "still overlapping the platform";
            EXPECT_EQ(w.fruit().vspd, -30);
        } else {
            EXPECT_NEAR(w.fruit().y, y_before + expected_vspd, 1e-9) << "frame " << f;
            expected_vspd += 1.6;
            EXPECT_NEAR(w.fruit().vspd, expected_vspd, 1e-9);
        }
    }
    EXPECT_TRUE(bounced);
}

TEST(FruitBounce, StopsUnderASolidPlatformAndFalls) {
    // The plain platform is not one-way: rising into it stops the fruit at contact.
    GameWorld w(play_room({{"o_char", 240, 1100}, {"obj_Platform", 240, platform_y}}));
    w.fruit().vspd = -30;
    w.run();  // free: 1100 -> 1070
    EXPECT_EQ(w.fruit().y, 1070);
    w.run();  // would overlap: moves up to contact, stops, then gravity
    double platform_bottom = platform_y + 28;
    EXPECT_EQ(w.fruit().y, platform_bottom + 24);
    EXPECT_NEAR(w.fruit().vspd, 1.6, 1e-9);
    w.run(5);
    EXPECT_GT(w.fruit().y, platform_bottom + 24);
}

TEST(FruitBounce, AFastFruitCanPassAPlatformBetweenTwoFrames) {
    // The test looks at the destination only.
    GameWorld w(play_room({{"o_char", 240, 900}, {"o_platform_oneway", 240, 950}}));
    w.fruit().vspd = 110;  // lands at 1010, its area at 986..1039: past the platform at 950..974
    w.run();
    EXPECT_EQ(w.sounds_played("sound_jump"), 0);
    EXPECT_GT(w.fruit().y, 974);
}

}  // namespace
}  // namespace qv::test
