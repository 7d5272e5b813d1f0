// The moving platform's timetable, the breaking platform, decorations and skins.
#include <gtest/gtest.h>

#include <cmath>

#include "play/platform_destroyed.hpp"
#include "play/platform_oneway.hpp"
#include "support/game_world.hpp"

namespace qv::test {
namespace {

TEST(MovingPlatform, PatternTimetableFromXTwoHundred) {
    struct Case {
        double move;
        double leg;  // -1: first leg to the left
    };
    // The two cases mirror each other: leg is the sign of the first trip, so one set of
    // expectations covers a start to the left and a start to the right.
    for (Case c : {Case{1, -1}, Case{2, 1}}) {
        GameWorld w(play_room({}));
        auto* p = static_cast<PlatformOnewayMobile*>(w.engine().create("o_platform_oneway_mobile", 200, 500));
        p->move = c.move;  // the pattern is read when timer 11 fires
        std::vector<double> xs;
        // xs[f] is the position after frame f + 1. Five frames of waiting plus two round trips of
        // 120 frames end at index 244, which 250 frames just cover.
        for (int f = 0; f < 250; ++f) {
            w.run();
            xs.push_back(p->x);
        }
        for (int f = 0; f <= 4; ++f) EXPECT_EQ(xs[f], 200) << "waits, frame " << f;
        EXPECT_EQ(xs[5], 200 + 2 * c.leg);  // sets off in its sixth frame
        // Indexes 5 to 64 are 60 moves of 2 pixels, so the turning point lies 120 pixels out, at
        // 80 or 320.
        EXPECT_EQ(xs[64], 200 + 120 * c.leg) << "after 60 frames of movement";
        EXPECT_EQ(xs[124], 200) << "back after 120";
        EXPECT_EQ(xs[184], 200 + 120 * c.leg) << "and again";
        EXPECT_EQ(xs[244], 200);
    }
}

// Timer 11 must not count down while the platform is inactive: after 50 frames it still holds its
// full 5. Once activated, five frames of waiting and one of movement take it off x = 200. The
// direction is left open because this test does not set move.
TEST(MovingPlatform, WaitsWhileInactive) {
    GameWorld w(play_room({}));
    Instance* p = w.engine().create("o_platform_oneway_mobile", 200, 500);
    w.engine().deactivate(*p);
    w.run(50);
    EXPECT_EQ(p->timer[11], 5);
    w.engine().activate(*p);
    w.run(6);
    EXPECT_NE(p->x, 200);
}

// A fruit standing `fruit_above` pixels above the breaking platform's position.
struct BreakingWorld {
    // fruit_y is a position in the room, not a distance. Since y grows downward, 1000 - 65 places
    // the fruit 65 pixels above the platform, and 1100 places it 100 below.
    explicit BreakingWorld(double fruit_y, double skin = 1)
        : w(play_room({{"o_char", 240, fruit_y}, {"o_platform_oneway_destroyed", 240, 1000}})) {
        // The room's instances already exist here, so the skin has to be in place before the first
        // frame is run.
        w.globals().game_worlds_skin = skin;
    }
    // Looked up afresh on each call, so a null result tells the tests that the platform has
    // broken.
    Instance* platform() { return w.first("o_platform_oneway_destroyed"); }
    GameWorld w;
};

TEST(BreakingPlatform, AFruitSixtyFivePixelsAboveNoLongerMeetsItsLiftedArea) {
    BreakingWorld b(1000 - 65);
    // No frame has run, so both instances stand exactly where they were placed. The platform's
    // area is tried 3 pixels higher than it stands: a fruit 65 above misses it, one 31 above meets
    // it.
    EXPECT_EQ(b.w.engine().meeting(*b.platform(), 240, 1000 - 3, b.w.engine().type("o_char")), nullptr);
    BreakingWorld touching(1000 - 29 - 2);
    EXPECT_NE(touching.w.engine().meeting(*touching.platform(), 240, 1000 - 3, touching.w.engine().type("o_char")),
              nullptr);
}

TEST(BreakingPlatform, ArmsOnlyOnceTheFruitHasBeenWellAbove) {
    struct Case {
        double fruit_y;
        double armed;
    };
    // The limit is strict: at exactly 65 pixels above, can_jump stays 0, and half a pixel more
    // arms it. A fruit below the platform does not arm it either.
    for (Case c : {Case{1000 - 65, 0}, Case{1000 - 65.5, 1}, Case{1000 - 300, 1}, Case{1100, 0}}) {
        BreakingWorld b(c.fruit_y);
        // Without this, gravity could shift the fruit during the frame and blur the half-pixel
        // difference between the first two cases.
        b.w.fruit().grav = 0;
        b.w.run();
        auto* p = static_cast<PlatformOnewayDestroyed*>(b.platform());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->can_jump, c.armed) << c.fruit_y;
    }
}

TEST(BreakingPlatform, HoldsOneBounceThenFallsAwayAsItsSkinsPiece) {
    for (double skin : {1.0, 3.0, 5.0}) {
        BreakingWorld b(1000 - 200, skin);  // above it: armed at once
        int bounces = 0;
        bool broke = false;
        for (int f = 0; f < 40 && !broke; ++f) {
            // bounces adds up the count of each single frame, so the log is emptied first; a jump
            // sound left in it would be added again in every later frame.
            b.w.log.clear();
            b.w.run();
            bounces += b.w.sounds_played("sound_jump");
            // Read after the frame, so the loop ends in the very frame the platform goes, and the
            // checks below see the fruit still moving up and the piece newly made.
            broke = b.platform() == nullptr;
        }
        ASSERT_TRUE(broke) << skin;
        EXPECT_EQ(bounces, 1) << "the fruit gets its bounce, exactly one";
        EXPECT_LT(b.w.fruit().vspd, 0);
        // The cast matters: 3.0 has to become "3", while to_string on the double would give
        // "3.000000" and name no type.
        std::string piece_type = "o_platform_oneway_destroyed_animation" + std::to_string(int(skin));
        Instance* piece = b.w.first(piece_type);
        ASSERT_NE(piece, nullptr) << piece_type;
        EXPECT_EQ(piece->x, 240);
        double y0 = piece->y;
        b.w.run();
        EXPECT_EQ(piece->y, y0 + 4);
    }
}

TEST(BreakingPlatform, AFruitRisingThroughItUnarmedLeavesItWholeAndBreaksItComingDown) {
    // Starts 80 pixels below, where the platform is not armed, so the first contact on the way up
    // must not break it.
    BreakingWorld b(1000 + 80);
    b.w.fruit().vspd = -26;  // rises through it and well above
    bool passed_whole = false;
    for (int f = 0; f < 80 && b.platform(); ++f) {
        b.w.run();
        // 1000 - 65 is the arming height. Seeing the platform still there with the fruit above
        // that line proves that the upward pass left it whole.
        if (b.w.fruit().y < 1000 - 65 && b.platform()) passed_whole = true;
    }
    EXPECT_TRUE(passed_whole);
    EXPECT_EQ(b.platform(), nullptr) << "came down on it and broke it";
}

TEST(BreakingPlatform, AnUnknownSkinLeavesItUnbreakable) {
    // The fruit falls from the same height as in the bounce test, but skin 0 has no piece to break
    // into. The 60 frames outlast the 40 within which the other skins must break.
    BreakingWorld b(1000 - 200, 0);
    b.w.run(60);
    EXPECT_NE(b.platform(), nullptr);
}

TEST(Decorations, TheThreeEntriesAreEquallyLikelyAndEntryZeroIsCommon) {
    GameWorld w(play_room({}));
    std::array<int, 3> counts{};
    for (int i = 0; i < 3000; ++i) {
        auto* p = static_cast<PlatformOneway*>(w.engine().create("o_platform_oneway", 240, 500));
        // The whole part of sprite is the entry drawn, so it serves directly as an index from 0 to
        // 2.
        counts[static_cast<size_t>(std::floor(p->sprite))]++;
        w.engine().destroy(*p);
    }
    // With 3000 draws at one in three, the standard deviation is about 26, so 100 leaves nearly
    // four of them either way.
    for (int c : counts) EXPECT_NEAR(c, 1000, 100);
    SpriteId common = w.engine().sprite("spr_platform_decoration_common");
    for (int skin = 1; skin <= 5; ++skin) {
        auto table = decoration_table(w.engine().globals<GameContext>().sprites, skin);
        ASSERT_EQ(table.size(), 3u);
        EXPECT_EQ(table[0], common);
    }
    // Skins 1 to 5 have a table; a number past them yields an empty one, so callers must check
    // before indexing.
    EXPECT_TRUE(decoration_table(w.engine().globals<GameContext>().sprites, 6).empty());
}

}  // namespace
}  // namespace qv::test
