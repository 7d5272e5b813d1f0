// Steering: 6 pixels a frame with the arrows, the wrap, tilt only upright,
// the step-up against solids.
#include <gtest/gtest.h>

#include "core/keys.hpp"
#include "support/game_world.hpp"

namespace qv::test {
namespace {

using Kind = ScriptedInput::Entry::Kind;

// Keys go down in frame 0 and no release is scripted, so they stay held for the whole case.
// Crossing a side shifts x by 560 and keeps the overshoot: 510 goes to 516, then 522, which
// becomes -38; -30 goes to -36, then -42, which becomes 518. Exactly 520 is still inside. Gravity
// stays on, since only x is compared.
TEST(FruitSteering, ArrowsMoveSixPixelsAFrameAndWrapAtTheSides) {
    struct Case {
        const char* name;
        double start_x;
        std::vector<int> keys;
        int frames;
        double expected_x;
    };
    const Case cases[] = {
        {"right", 100, {key_right}, 10, 160},
        {"left", 100, {key_left}, 10, 40},
        {"both cancel", 100, {key_left, key_right}, 10, 100},
        {"right past 520 continues from -38", 510, {key_right}, 2, -38},
        {"right up to 520 stays", 508, {key_right}, 2, 520},
        {"left past -40 continues from 518", -30, {key_left}, 2, 518},
        {"a bounce's 39 frames carry it 234 pixels", 0, {key_right}, 39, 234},
    };
    for (const Case& c : cases) {
        GameWorld w(play_room({{"o_char", c.start_x, 500}}));
        for (int k : c.keys) w.input.add(0, {Kind::down, double(k)});
        w.run(c.frames);
        EXPECT_DOUBLE_EQ(w.fruit().x, c.expected_x) << c.name;
    }
}

// A tilt of 0.2 moves the fruit 10 pixels to the left in one frame when upright, from 200 to 190,
// and leaves it at 200 in the other two orientations.
TEST(FruitSteering, TiltSteersOnlyWhileUpright) {
    struct Case {
        Orientation orientation;
        double expected_x;
    };
    for (Case c :
         {Case{Orientation::portrait, 190}, Case{Orientation::landscape, 200}, Case{Orientation::upside_down, 200}}) {
        GameWorld w(play_room({{"o_char", 200, 500}}));
        ScriptedInput::Entry tilt{Kind::tilt, 0.2};
        ScriptedInput::Entry turn{Kind::orientation};
        turn.orientation = c.orientation;
        // Tilt and orientation are both scripted for frame 0, so the single frame that is run has
        // both.
        w.input.add(0, tilt);
        w.input.add(0, turn);
        w.run();
        EXPECT_DOUBLE_EQ(w.fruit().x, c.expected_x);
    }
    // The arrows work in every orientation.
    GameWorld w(play_room({{"o_char", 200, 500}}));
    ScriptedInput::Entry turn{Kind::orientation};
    turn.orientation = Orientation::landscape;
    w.input.add(0, turn);
    // The same landscape that cancels the tilt above lets the key through, 200 to 206, so the
    // orientation limits the tilt and not steering as a whole.
    w.input.add(0, {Kind::down, double(key_right)});
    w.run();
    EXPECT_DOUBLE_EQ(w.fruit().x, 206);
}

// From x 166 the fruit's right edge is at 188, and a full step would put it at 194, 2 pixels into
// the platform. In the low case its bottom is at 1005, so rising 5 pixels clears the top and the
// whole step to 172 is made. In the high case the bottom is at 1043; the fruit keeps its height
// and stops at 170, its edge touching 192.
TEST(FruitSteering, StepsUpOntoASolidInTheWayOrMovesAsFarAsFits) {
    // The plain platform is solid. Its area spans x 192..288, y 1000..1028; the
    // fruit's spans x-22..x+22, y-24..y+29.
    struct Case {
        const char* name;
        double fruit_y;
        double expected_x, expected_y;
    };
    const Case cases[] = {
        {"a low edge is stepped up", 1000 - 29 + 5, 172, 1000 - 29},
        {"a high wall stops it where it fits", 1014, 170, 1014},
    };
    for (const Case& c : cases) {
        GameWorld w(play_room({{"o_char", 166, c.fruit_y}, {"obj_Platform", 240, 1000}}));
        // Without gravity any change in y comes from the step-up.
        w.fruit().grav = 0;
        w.input.add(0, {Kind::down, double(key_right)});
        w.run();
        EXPECT_DOUBLE_EQ(w.fruit().x, c.expected_x) << c.name;
        EXPECT_DOUBLE_EQ(w.fruit().y, c.expected_y) << c.name;
    }
}

// The speed set in one frame moves the fruit in the next, so fifty steps show as one frame at
// rest, 49 climbs of 70 and one of 20, 3450 pixels in all. Gravity then takes 1.6 off each frame,
// starting with 18.4.
TEST(FruitJetpack, FiftyStepsSeventyPixelsEachThenTwentyThenGravity) {
    GameWorld w(play_room({{"o_char", 240, 10000}}));
    w.fruit().jetpack_ready = 1;
    std::vector<double> climbs;
    for (int f = 0; f < 53; ++f) {
        double before = w.fruit().y;
        w.run();
        // y grows downwards, so the old y less the new one is positive for a climb.
        climbs.push_back(before - w.fruit().y);
    }
    EXPECT_DOUBLE_EQ(climbs[0], 0);  // the first step sets the speed after the move
    for (int f = 1; f <= 49; ++f) EXPECT_DOUBLE_EQ(climbs[f], 70) << f;
    EXPECT_DOUBLE_EQ(climbs[50], 20);
    EXPECT_NEAR(climbs[51], 20 - 1.6, 1e-9);
    EXPECT_EQ(w.fruit().jetpack_ready, 0);
    EXPECT_EQ(w.fruit().jetpack_time, 50);  // ready for a full jetpack again
}

// The countdown is a running total: 10 frames far below take it from 30 to 20, 10 frames at the
// limit neither lower nor refill it, and 19 more leave 1. The room must therefore still be the
// same after 39 frames, of which 29 counted.
TEST(FruitDeath, CountdownAddsUpOverTheRunAndEndsItAfterThirtyFrames) {
    GameWorld w(play_room({{"o_char", 240, 5000}, {"obj_camera_follower", 240, 5000}}));
    Instance* marker = w.first("obj_raise_score");
    // The marker is not among the objects placed here, so its presence is checked before `place`
    // reads its position.
    ASSERT_NE(marker, nullptr);
    auto place = [&](double below_marker) {
        w.fruit().y = marker->y + below_marker;
        // Speed and gravity are cleared each time so that the fruit holds its distance over the
        // frames that follow.
        w.fruit().vspd = 0;
        w.fruit().grav = 0;
    };
    place(551);
    w.run(10);
    EXPECT_EQ(w.fruit().time_dead, 20);
    place(550);  // not more than 550 below: no count
    w.run(10);
    EXPECT_EQ(w.fruit().time_dead, 20);
    place(900);
    w.run(19);
    EXPECT_EQ(w.engine().room().name, "test_room");
    w.run();  // the 30th frame far below asks for the game-over room
    w.run();
    EXPECT_EQ(w.engine().room().name, "gameover_score_screen");
}

// The score is cleared and the fruit returns to its placed x, while Coins_player outlives the
// restart. Each value is changed beforehand so that a restart that did nothing would fail.
TEST(FruitRestart, RKeyRestartsTheRoomWithAFreshRun) {
    GameWorld w(play_room({{"o_char", 240, 5000}, {"obj_globals_ingame", 0, 0}}));
    w.globals().score_player = 1234;
    w.globals().Coins_player = 7;
    w.fruit().x = 10;
    w.input.add(1, {Kind::down, double(key_r)});
    w.run(3);
    EXPECT_EQ(w.fruit().x, 240);
    EXPECT_EQ(w.globals().score_player, 0);
    EXPECT_EQ(w.globals().Coins_player, 7);
}

}  // namespace
}  // namespace qv::test
