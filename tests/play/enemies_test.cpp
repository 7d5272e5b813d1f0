// Enemies: the patrol timetable, the alert marker, destruction by booster
// effects, and the fruit shattering on one.
#include <gtest/gtest.h>

#include "play/enemies.hpp"
#include "play/shatter_effect.hpp"
#include "run_objects_support.hpp"

namespace qv::test {
namespace {

// Index k of both lists is the number of frames run, so the timetable can be read straight from
// the subscripts. For obj_enemy_2 with pattern 1 the step is -3: frames 6 to 105 take x from 200
// to -100, frames 106 to 205 bring it back to 200, and frame 305 is at -100 again.
TEST(Enemies, PatrolWaitsSixFramesThenReversesEveryHundred) {
    struct Case {
        const char* type;
        double move;
        double leg;  // signed length of the first leg
    };
    const Case cases[] = {
        {"obj_enemy_2", 1, -300}, {"obj_enemy_2", 2, 300}, {"obj_enemy", 1, -200}, {"obj_enemy", 2, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " pattern " + std::to_string(int(c.move)));
        GameWorld w(play_room({}));
        auto* e = static_cast<Enemy*>(w.engine().create(c.type, 200, 3000));
        e->move = c.move;  // the pattern is read when timer 11 fires
        // Both lists get their creation values before the first run; without them every index
        // below would be one frame off.
        std::vector<double> xs{e->x}, facing{e->lados_orientacion};
        // 310 frames reach past index 305, the end of the third leg and the last entry read.
        for (int f = 0; f < 310; ++f) {
            w.run();
            xs.push_back(e->x);
            facing.push_back(e->lados_orientacion);
        }
        // xs[0] is at creation, xs[k] after the k-th frame.
        for (int k = 0; k <= 5; ++k) {
            EXPECT_EQ(xs[k], 200) << "waits, frame " << k;
            EXPECT_EQ(facing[k], 0) << "not drawn yet, frame " << k;
        }
        // A leg is 100 equal steps, so -300 gives -3 a frame and 200 gives 2. Facing 2 goes with
        // leftward movement and 1 with rightward.
        double step = c.leg / 100, out = c.leg < 0 ? 2 : 1, back = c.leg < 0 ? 1 : 2;
        EXPECT_EQ(xs[6], 200 + step) << "sets off six frames after its creation";
        EXPECT_EQ(facing[6], out);
        EXPECT_EQ(xs[105], 200 + c.leg) << "after its first leg";
        // The turn costs no frame: a leg of -300 stands at -100 in frame 105 and is already at -97
        // in frame 106.
        EXPECT_EQ(xs[106], 200 + c.leg - step);
        EXPECT_EQ(facing[106], back);
        EXPECT_EQ(xs[205], 200) << "back after its second";
        EXPECT_EQ(facing[206], out);
        EXPECT_EQ(xs[305], 200 + c.leg);
    }
}

// Two limits are tried apart: a height difference between positions, where 301 alerts and 300 does
// not, and a gap between collision boxes, where 1500 alerts and 1501 does not. A zero in `above`
// selects the gap, so a case with the enemy exactly at the fruit's height cannot be written this
// way; the third case puts it 50 pixels below.
TEST(Enemies, TheAlertShowsOnlyMoreThanThreeHundredAboveAndWithinFifteenHundred) {
    constexpr double fruit_y = 5000;
    struct Case {
        const char* name;
        double above;  // pixels above the fruit, or
        double gap;    // when above is 0: the distance between the two collision boxes
        bool alert;
    };
    const Case cases[] = {
        {"301 above", 301, 0, true},
        {"300 above", 300, 0, false},
        {"level with the fruit", -50, 0, false},
        {"boxes 1500 apart", 0, 1500, true},
        {"boxes 1501 apart", 0, 1501, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld w(play_room({{"o_char", 240, fruit_y}}));
        // With gravity on, the fruit would move during the frame and shift distances that are
        // tested to the pixel.
        w.fruit().grav = 0;
        auto* e = static_cast<Enemy*>(w.engine().create("obj_enemy", 240, fruit_y - c.above));
        if (c.above == 0) {
            // The second limit is between box edges, not positions, so the enemy's y is solved
            // from its own box: its bottom must end `gap` pixels above the fruit's top. This
            // happens before any frame runs, so the enemy's first place, right on the fruit, never
            // counts as a touch.
            double bottom_below_origin = w.engine().box(*e).bottom - e->y;
            e->y = w.engine().box(w.fruit()).top - c.gap - bottom_below_origin;
        }
        w.run();
        EXPECT_EQ(e->alerting(), c.alert);
        std::vector<Blit> marks = blits_of(w, "spr_enemy_alert");
        ASSERT_EQ(marks.size(), c.alert ? 1u : 0u);
        // The lines below read marks[0], which exists only when the marker was drawn.
        if (!c.alert) continue;
        const Sprite& s = w.engine().sprites().get(w.engine().sprite("spr_enemy_alert"));
        // A blit is placed by its top left corner, so the sprite's origin is taken off to compare
        // with the enemy's x.
        EXPECT_EQ(marks[0].dst_x, 240 - s.origin_x) << "at the enemy's x";
        EXPECT_EQ(marks[0].dst_y, 50 - s.origin_y) << "50 pixels below the top of the view";
    }
}

// The three effects differ only in the number of explosions; score, pop-up, shatter and sound are
// the same for each.
TEST(Enemies, EachBoosterEffectDestroysAnEnemyForFiveThousand) {
    struct Case {
        const char* effect;
        int explosions;
    };
    const Case cases[] = {{"obj_power_shield_effect", 2}, {"obj_jet_pack_boost_effect", 1}, {"obj_boost_effect", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        GameWorld w(play_room({}));  // no fruit: the effect stays where it is made
        // Starting from 100 tells adding 5000 from setting the score to 5000.
        w.globals().score_player = 100;
        w.engine().create("obj_enemy_2", 200, 3000);
        // The effect stands 10 pixels off the enemy in x and y, so the position checks below show
        // whose place the leftovers take.
        w.engine().create(c.effect, 210, 3010);
        w.run();
        EXPECT_EQ(count(w, "obj_enemy_2"), 0);
        EXPECT_EQ(count(w, "obj_enemy_explosion"), c.explosions);
        EXPECT_EQ(count(w, "obj_5000_point_extra"), 1);
        EXPECT_EQ(count(w, "obj_enemy_desrtuction"), 1);
        EXPECT_EQ(w.globals().score_player, 5100) << "exactly 5000 for the kill";
        EXPECT_EQ(w.sounds_played("sound_crash_fruit"), 1);
        for (const char* left : {"obj_enemy_explosion", "obj_5000_point_extra", "obj_enemy_desrtuction"})
            for (Instance* i : all_of(w, left)) {
                EXPECT_EQ(i->x, 200) << left << " at the enemy";
                EXPECT_EQ(i->y, 3000) << left;
            }
        // The kill made the pop-up during the first frame; its text is looked for in the frame
        // after.
        w.run();
        int popups_read = 0;
        for (const DrawnText& t : number_texts(w)) popups_read += t.text == ";5000";
        EXPECT_EQ(popups_read, 1);
    }
}

// Both effects overlap the enemy from the start. If each of them counted the kill, the score would
// be 10000 and there would be two pop-ups.
TEST(Enemies, TouchedByTwoEffectsInOneFrameItDiesOnce) {
    GameWorld w(play_room({}));
    w.engine().create("obj_enemy", 200, 3000);
    w.engine().create("obj_boost_effect", 200, 3000);
    w.engine().create("obj_power_shield_effect", 200, 3000);
    w.run();
    EXPECT_EQ(count(w, "obj_enemy"), 0);
    EXPECT_EQ(count(w, "obj_5000_point_extra"), 1);
    EXPECT_EQ(count(w, "obj_enemy_desrtuction"), 1);
    EXPECT_EQ(w.globals().score_player, 5000);
}

TEST(Enemies, EnemiesBeyondTheCullLineRemoveThemselves) {
    struct Case {
        double below_follower;
        bool stays;
    };
    // With the follower at 5000 the line lies at 5470: an enemy exactly on it stays and one half a
    // pixel lower goes. The last case shows that distance above the follower does not remove an
    // enemy.
    for (Case c : {Case{470, true}, Case{470.5, false}, Case{-2000, true}}) {
        GameWorld w(play_room({{"obj_camera_follower", 240, 5000}}));
        w.engine().create("obj_enemy", 240, 5000 + c.below_follower);
        w.run();
        EXPECT_EQ(count(w, "obj_enemy"), c.stays ? 1 : 0) << c.below_follower;
    }
}

// The fruit touching an enemy, even one that has not set off yet.
TEST(Enemies, TheFruitTouchingOneShattersAndTheRunEndsThirtyFramesLater) {
    // The touch throws the fruit to y 51000, which the room height of 52000 still contains.
    GameWorld w(play_room({{"obj_camera_follower", 240, 5000}, {"o_char", 240, 5000}}, 52000));
    w.globals().apple_character_select = 0;  // the strawberry is the chosen fruit
    w.globals().strawberry_character_select = 1;
    w.globals().fruit_character_skin = 3;
    // Ten pixels away from the fruit but still touching it, so that the explosion's position can
    // be seen to be the fruit's and not the enemy's.
    w.engine().create("obj_enemy", 250, 5010);
    w.run();
    ASSERT_EQ(count(w, "o_char_destruction"), 1);
    ASSERT_EQ(count(w, "obj_enemy_explosion"), 1);
    Instance* shatter = w.first("o_char_destruction");
    Instance* explosion = w.first("obj_enemy_explosion");
    EXPECT_EQ(shatter->sprite_index, w.engine().sprite("spr_strawberry_normal_destruction"));
    EXPECT_LT(shatter->id, explosion->id) << "the shatter first";
    EXPECT_EQ(shatter->x, 240);
    EXPECT_EQ(shatter->y, 5000);
    EXPECT_EQ(explosion->x, 240);
    EXPECT_EQ(explosion->y, 5000);
    EXPECT_EQ(w.fruit().x, 0);
    EXPECT_EQ(w.fruit().y, 51000);
    EXPECT_EQ(count(w, "obj_enemy"), 1) << "the enemy stays";
    EXPECT_EQ(w.sounds_played("sound_crash_fruit"), 1);

    // The frame of the touch does not count down: 30 less these 29 frames leaves 1.
    w.run(29);
    EXPECT_EQ(w.engine().room().name, "test_room");
    EXPECT_EQ(w.fruit().time_dead, 1);
    w.run();  // the 30th frame asks for the game-over room, which opens at its end
    EXPECT_EQ(w.engine().room().name, "gameover_score_screen");
}

}  // namespace
}  // namespace qv::test
