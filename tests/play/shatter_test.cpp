// The shatter effect: the 3 x 3 pieces, one frame whole, the flight under a
// growing gravity, pieces stopping outside the room, and removal after 30 frames.
#include <gtest/gtest.h>

#include <cmath>

#include "play/shatter_effect.hpp"
#include "run_objects_support.hpp"

namespace qv::test {
namespace {

// No frame is run here, so the checks see the pieces as creation laid them out, before any flight.
TEST(Shatter, EachPictureBreaksIntoNinePiecesThatTogetherShowItWhole) {
    struct Case {
        const char* type;
        const char* sound;
    };
    const Case cases[] = {{"o_char_destruction", "sound_crash_fruit"},
                          {"obj_enemy_desrtuction", "sound_crash_fruit"},
                          {"obj_newhighscore_fruits", "sound_new_highscore"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GameWorld w(play_room({}));
        auto* s = static_cast<ShatterEffect*>(w.engine().create(c.type, 200, 300));
        EXPECT_EQ(w.sounds_played(c.sound), 1);
        EXPECT_EQ(w.globals().parts, 3);
        EXPECT_EQ(w.globals().grav, 1);
        const Sprite& picture = w.engine().sprites().get(s->sprite_index);
        // Multiplying back instead of dividing also proves that the picture's size splits by three
        // with no remainder, which would otherwise leave a strip undrawn.
        EXPECT_EQ(s->partw * 3, picture.width);
        EXPECT_EQ(s->parth * 3, picture.height);
        ASSERT_EQ(s->pieces.size(), 9u);
        for (int ix = 0; ix < 3; ++ix)
            for (int iy = 0; iy < 3; ++iy) {
                const ShatterEffect::Piece& p = s->piece(ix, iy);
                EXPECT_EQ(p.px, s->partw * ix);
                EXPECT_EQ(p.py, s->parth * iy);
                // Pieces are placed by their top left corner. Taking off the picture's origin puts
                // piece (0, 0) on the corner of the whole picture, so the nine line up with the
                // unbroken drawing.
                EXPECT_EQ(p.pxpos, 200 + p.px - picture.origin_x);
                EXPECT_EQ(p.pypos, 300 + p.py - picture.origin_y);
            }
    }
}

// The test above holds for any size that divides by three; this one pins the actual numbers, 96 /
// 3 = 32.
TEST(Shatter, ANinetySixPixelPictureGivesThirtyTwoPixelPieces) {
    GameWorld w(play_room({}));
    auto* s = static_cast<ShatterEffect*>(w.engine().create("o_char_destruction", 200, 300));
    const Sprite& picture = w.engine().sprites().get(s->sprite_index);
    ASSERT_EQ(picture.width, 96) << "the broken-fruit pictures are 96 x 96";
    ASSERT_EQ(picture.height, 96);
    EXPECT_EQ(s->partw, 32);
    EXPECT_EQ(s->parth, 32);
}

// A booster kill makes the broken enemy inside a frame, as in play.
struct KilledEnemy {
    KilledEnemy() : w(play_room({})) {
        // Enemy and boost effect share one position, so a single frame is enough for the kill, and
        // the shatter effect has already been drawn once when the constructor ends.
        w.engine().create("obj_enemy", 200, 3000);
        w.engine().create("obj_boost_effect", 200, 3000);
        w.run();
        shatter = static_cast<ShatterEffect*>(w.first("obj_enemy_desrtuction"));
    }
    GameWorld w;
    // Points into the engine's instance, which is removed after 30 frames; a test that runs that
    // long must go through a handle instead.
    ShatterEffect* shatter = nullptr;
};

TEST(Shatter, ShowsThePictureWholeForOneFrameThenFliesAndIsGoneAfterThirty) {
    KilledEnemy k;
    ASSERT_NE(k.shatter, nullptr);
    // Taken while the effect is alive, because the pointer may not be used after removal, whereas
    // looking up the handle then gives null.
    Handle h = k.shatter->handle();
    const Sprite& picture = k.w.engine().sprites().get(k.shatter->sprite_index);
    // The frame it was made in: nine parts, tiling the picture as it would be drawn at its position.
    std::vector<Blit> parts = blits_of(k.w, "spr_enemy_destruction");
    ASSERT_EQ(parts.size(), 9u);
    double area = 0;
    // Each part must lie within the picture's rectangle, and the areas must add up to the whole:
    // for a 96 x 96 picture, nine times 1024 is 9216.
    for (const Blit& b : parts) {
        EXPECT_GE(b.dst_x, 200 - picture.origin_x);
        EXPECT_LE(b.dst_x + b.dst_w, 200 - picture.origin_x + picture.width);
        EXPECT_GE(b.dst_y, 3000 - picture.origin_y);
        EXPECT_LE(b.dst_y + b.dst_h, 3000 - picture.origin_y + picture.height);
        area += b.dst_w * b.dst_h;
    }
    EXPECT_EQ(area, picture.width * picture.height);
    // The counter is still 0 after the frame of creation, which is what keeps the pieces in place
    // for that one drawing.
    EXPECT_EQ(k.shatter->splotiontime, 0);

    std::vector<double> before;
    for (const auto& p : k.shatter->pieces) before.push_back(p.pxpos);
    k.w.run();
    EXPECT_EQ(k.shatter->splotiontime, 1);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_NE(k.shatter->pieces[i].pxpos, before[i]) << "flying";

    // The frame of creation is the first and the one above the second, so 28 more reach the 30th,
    // the last in which the effect is drawn.
    k.w.run(28);
    ASSERT_NE(k.w.engine().get(h), nullptr) << "drawn in its 30th frame";
    EXPECT_EQ(blits_of(k.w, "spr_enemy_destruction").size(), 9u);
    k.w.run();
    EXPECT_EQ(k.w.engine().get(h), nullptr) << "removed 30 frames after it was made";
}

TEST(Shatter, APieceThrownStraightUpSlowsByAFifthOfAPixelEachFrame) {
    KilledEnemy k;
    ShatterEffect::Piece& p = k.shatter->piece(1, 0);
    // Direction 90 is straight up, so speed and gravity act along one line. The values are set
    // before the first frame of flight, so f = 1 below is also the first step of gravity.
    p.pdir = 90;
    p.pspeed = 2;
    std::vector<double> rise;
    for (int f = 1; f <= 12; ++f) {
        double y0 = p.pypos;
        k.w.run();
        // y grows downward, so old minus new is positive while the piece climbs. In frame f it is
        // 2 - 0.2 * f: 1.8 in the first, 0 in the tenth, -0.2 in the eleventh.
        rise.push_back(y0 - p.pypos);
    }
    EXPECT_NEAR(rise[0], 1.8, 1e-9);
    EXPECT_NEAR(rise[1], 1.6, 1e-9);
    EXPECT_NEAR(rise[9], 0, 1e-9) << "keeps its height in the tenth";
    EXPECT_NEAR(rise[10], -0.2, 1e-9) << "falls from the eleventh";
    EXPECT_NEAR(rise[11], -0.4, 1e-9);
}

TEST(Shatter, PiecesFlyAwayFromTheOriginWithinFifteenDegreesAtTwoToEight) {
    for (unsigned long long seed : {1ull, 2ull, 3ull, 4ull, 5ull}) {
        GameWorld w(play_room({}), seed);
        auto* s = static_cast<ShatterEffect*>(w.engine().create("obj_newhighscore_fruits", 200, 300));
        for (const auto& p : s->pieces) {
            // Directions turn counterclockwise with up as 90, while y grows downward, hence the
            // minus sign. The positions are still those of creation, as no frame has run.
            double base = std::atan2(-(p.pypos - 300), p.pxpos - 200) * 180 / 3.14159265358979323846;
            // Folds the difference into -180 to 180, so that a direction of 350 against a base of
            // -5 counts as -5 and not as 355.
            double turn = std::remainder(p.pdir - base, 360.0);
            // Both ranges are half open: a turn of -15 and a speed of 2 can occur, a turn of 15
            // and a speed of 8 cannot.
            EXPECT_GE(turn, -15);
            EXPECT_LT(turn, 15);
            EXPECT_GE(p.pspeed, 2);
            EXPECT_LT(p.pspeed, 8);
        }
    }
}

TEST(Shatter, APieceThatLeavesTheRoomStopsThereAndIsStillDrawn) {
    KilledEnemy k;
    ShatterEffect::Piece& p = k.shatter->piece(0, 0);
    p.pxpos = -50;
    p.pdir = 180;
    p.pspeed = 8;
    // Two of the three frames move the piece; by the third it is at rest, so x ends at -66 and not
    // at -74.
    k.w.run(3);  // -58, -66: beyond the room's margin
    EXPECT_EQ(p.prest, 1);
    double x = p.pxpos, y = p.pypos;
    EXPECT_NEAR(x, -66, 1e-9);
    k.w.run(5);
    EXPECT_EQ(p.pxpos, x);
    // Height is checked as well, since a resting piece must also stop falling under gravity. The
    // nine parts counted next show that rest does not take it out of the drawing.
    EXPECT_EQ(p.pypos, y);
    EXPECT_EQ(blits_of(k.w, "spr_enemy_destruction").size(), 9u);
}

}  // namespace
}  // namespace qv::test
