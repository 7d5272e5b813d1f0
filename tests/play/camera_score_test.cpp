// The camera follower, the score marker, the in-game controller and the cull line.
#include <gtest/gtest.h>

#include "support/game_world.hpp"

namespace qv::test {
namespace {

TEST(Score, FifteenPointsPerFrameOfNewHeightWhateverTheHeightGained) {
    struct Case {
        const char* name;
        bool jetpack;
        int frames;
        double expected;
    };
    const Case cases[] = {
        // A bounce rises in 19 frames of falling steps, 30 down to 1.2 pixels.
        {"one bounce", false, 38, 19 * 15},
        // The jetpack climbs 70 pixels a frame for 49 frames, then 20, then coasts up.
        {"a jetpack flight", true, 51, 50 * 15},
    };
    for (const Case& c : cases) {
        // Low enough in the room that the jetpack never takes the fruit above
        // the in-game controller, which would pay time points.
        double start = 10000 - 29;
        GameWorld w(play_room({{"obj_globals_ingame", 0, 0},
                               {"o_char", 240, start},
                               {"obj_camera_follower", 240, start},
                               {"o_platform_oneway", 240, 10000}}));
        if (c.jetpack) w.fruit().jetpack_ready = 1;
        w.run(c.frames - 1);
        double before_last_frame = w.globals().score_player;
        w.run();
        EXPECT_EQ(w.globals().score_player, c.expected) << c.name;
        // The in-game controller copies the score in its step, which runs
        // before the marker pays this frame's height.
        EXPECT_EQ(w.globals().last_score, before_last_frame) << c.name;
    }
}

TEST(Score, TheInGameControllerPaysTimePointsOnlyWhilePlacedBelowTheFruit) {
    struct Case {
        const char* name;
        double controller_y;
        double expected_after_10;
    };
    const Case cases[] = {{"placed above: moves to y 6", 0, 0}, {"placed below: a point a frame", 19000, 10}};
    for (const Case& c : cases) {
        GameWorld w(play_room({{"obj_globals_ingame", 0, c.controller_y}, {"o_char", 240, 5000}}));
        w.fruit().grav = 0;
        w.run(10);
        EXPECT_EQ(w.globals().score_player, c.expected_after_10) << c.name;
        if (c.controller_y == 0) {
            EXPECT_EQ(w.first("obj_globals_ingame")->y, 6);
        }
    }
}

TEST(Score, ARunStartsAtZeroWhateverTheLastRunScored) {
    GameWorld w(play_room({{"o_char", 240, 5000}}));
    w.globals().score_player = 999;
    w.globals().coins = 12;
    w.globals().Coins_player = 40;
    w.engine().create("obj_globals_ingame", 0, 0);
    EXPECT_EQ(w.globals().score_player, 0);
    EXPECT_EQ(w.globals().coins, 0);
    EXPECT_EQ(w.globals().Coins_player, 40);
}

TEST(CameraFollower, FollowsTheFirstThreeDownwardMovesOfAFall) {
    double start = 1000 - 29;
    GameWorld w(
        play_room({{"o_char", 240, start}, {"obj_camera_follower", 240, start}, {"o_platform_oneway", 240, 1000}}));
    w.run(20);  // bounce at 0, apex after 19 frames
    double apex = w.fruit().y;
    EXPECT_NEAR(w.first("obj_camera_follower")->y, apex, 1e-9);
    std::vector<double> follower;
    for (int f = 0; f < 6; ++f) {
        w.run();
        follower.push_back(w.first("obj_camera_follower")->y - apex);
    }
    EXPECT_NEAR(follower[0], 0.4, 1e-9);
    EXPECT_NEAR(follower[1], 2.4, 1e-9);
    EXPECT_NEAR(follower[2], 6.0, 1e-9);
    for (int f = 3; f < 6; ++f) EXPECT_NEAR(follower[f], 6.0, 1e-9) << "stopped at the fourth move";
}

TEST(CameraFollower, KeepsExactlyWhatMeetsTheViewActive) {
    // The follower at y 10000 centres the view: it spans y 9573 .. 10427.
    struct Case {
        const char* name;
        const char* type;
        double y;  // the platform's area starts at its position
        bool active;
    };
    const Case cases[] = {
        {"in view", "o_platform_oneway", 10000, true},
        {"touching the bottom edge", "o_platform_oneway", 10427, true},
        {"wholly below", "o_platform_oneway", 10428, false},
        {"reaching into the top edge", "obj_Platform", 9573 - 27.5, true},
        {"wholly above", "o_platform_oneway_mobile", 9000, false},
        {"start floor far below", "obj_start_floor", 12000, false},
    };
    for (const Case& c : cases) {
        GameWorld w(play_room({{"o_char", 240, 10000}, {"obj_camera_follower", 240, 10000}, {c.type, 240, c.y}}));
        w.fruit().grav = 0;
        w.run(2);
        Instance* p = nullptr;
        for (Instance* i : w.engine().all_instances())
            if (w.engine().types().get(i->type).name == c.type) p = i;
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->active(), c.active) << c.name;
    }
}

TEST(CullLine, APlatformBelowTheLineRemovesItselfOnlyWhileActive) {
    // The follower at 10000: the line is at 10470, below the view's bottom edge (10427).
    struct Case {
        const char* name;
        bool placed_before_follower;  // then it steps, still active, before the follower deactivates it
        double y;
        bool remains;
    };
    const Case cases[] = {
        {"active below the line", true, 10471, false},
        {"active on the line", true, 10470, true},
        {"deactivated first, below the line", false, 10471, true},
    };
    for (const Case& c : cases) {
        std::vector<Placement> layout{{"o_char", 240, 10000}, {"obj_camera_follower", 240, 10000}};
        Placement platform{"o_platform_oneway", 240, c.y};
        layout.insert(c.placed_before_follower ? layout.begin() : layout.end(), platform);
        GameWorld w(play_room(layout));
        w.fruit().grav = 0;
        w.run(3);
        int platforms = 0;
        for (Instance* i : w.engine().all_instances())
            platforms += w.engine().types().is_a(i->type, w.engine().type("o_platform_oneway"));
        EXPECT_EQ(platforms == 1, c.remains) << c.name;
    }
}

}  // namespace
}  // namespace qv::test
