// Pause and resume: what the pause freezes and what keeps running, the
// delayed taps, and what the resume brings back.
#include <gtest/gtest.h>

#include "play/booster_effects.hpp"
#include "play/enemies.hpp"
#include "play/globals_ingame.hpp"
#include "run_objects_support.hpp"
#include "support/atlas_ink.hpp"

namespace qv::test {
namespace {

constexpr double fruit_x = 240, fruit_y = 10000;  // the view then spans y 9573 to 10427

// A run with its in-game controller, camera follower and a hovering fruit
// (no gravity, so nothing moves unless a test moves it).
struct PausableRun {
    explicit PausableRun(std::vector<Placement> extra = {}, int height = 20000) : w(room(std::move(extra), height)) {
        w.fruit().grav = 0;
        w.run();  // the buttons take their places
    }
    static RoomDef room(std::vector<Placement> extra, int height) {
        std::vector<Placement> p{
            {"obj_globals_ingame", 0, 0}, {"obj_camera_follower", fruit_x, fruit_y}, {"o_char", fruit_x, fruit_y}};
        p.insert(p.end(), extra.begin(), extra.end());
        return play_room(std::move(p), height);
    }
    // Runs every frame up to and including frame `last`.
    void run_through(long last) {
        while (w.engine().frame() <= last) w.run();
    }
    // Taps the pause button in frame `f` and runs until it has paused, 12 frames later.
    long pause_at(long f) {
        tap(w, *w.first("obj_pause_button"), f);
        run_through(f + 12);
        return f + 12;
    }
    long resume_at(long f) {
        run_through(f - 1);
        tap(w, *w.first("obj_resume_button"), f);
        run_through(f + 12);
        return f + 12;
    }
    bool paused() { return count(w, "obj_resume_button") == 1; }
    GameWorld w;
};

TEST(Pause, TwoTapsWithinTwelveFramesPauseOnceTwelveFramesAfterTheSecond) {
    PausableRun r;
    Instance* button = r.w.first("obj_pause_button");
    tap(r.w, *button, 2);
    tap(r.w, *button, 8);
    for (long f = 1; f <= 30; ++f) {
        r.w.run();
        EXPECT_EQ(r.paused(), f >= 20) << "frame " << f;
        EXPECT_EQ(button->active(), f < 20) << "frame " << f;
    }
    EXPECT_EQ(all_of(r.w, "obj_resume_button").size(), 1u) << "one resume button";
    Instance* resume = r.w.first("obj_resume_button");
    EXPECT_EQ(resume->x, 5);
    EXPECT_EQ(resume->y, r.w.engine().view().y + 390);
}

TEST(Pause, FreezesExactlyThePlayWorldAndLeavesTheRestRunning) {
    struct Case {
        const char* type;
        double x, y;
        bool frozen;
    };
    const Case cases[] = {
        {"obj_start_floor", 0, 10300, true},
        {"obj_Platform", 80, 9700, true},
        {"o_platform_oneway", 400, 9700, true},
        {"o_platform_oneway_mobile", 80, 9800, true},
        {"o_platform_oneway_destroyed", 400, 9800, true},  // a one-way platform too
        {"obj_coin", 60, 9620, true},
        {"obj_red_jewel", 120, 9620, true},
        {"obj_yellow_jewel", 360, 9620, true},
        {"obj_blue_jewel", 420, 9620, true},
        {"obj_enemy", 60, 10150, true},
        {"obj_enemy_2", 420, 10150, true},
        {"obj_jetpack_button", 0, 0, true},
        {"obj_jet_pack_boost_effect", fruit_x, fruit_y, true},
        {"obj_power_shield", 0, 0, true},
        {"obj_power_shield_effect", fruit_x, fruit_y, true},
        {"obj_boost_effect", fruit_x, fruit_y, false},
        {"obj_10_point_extra", 100, 9700, false},
        {"obj_5000_point_extra", 100, 9750, false},
        {"obj_brillo_items", 100, 9700, false},
        {"obj_player_jump_effect", 200, 9900, false},
        {"o_char_destruction", 300, 9900, false},
        {"obj_enemy_desrtuction", 300, 9900, false},
        {"obj_newhighscore_fruits", 300, 9900, false},
        {"obj_enemy_explosion", 300, 9900, false},
        {"o_platform_oneway_destroyed_animation1", 300, 9700, false},
    };
    PausableRun r;
    tap(r.w, *r.w.first("obj_pause_button"), 13);
    r.run_through(13 + 11);
    // Made just before the pause, so that even the shortest-lived are still there.
    for (const Case& c : cases) r.w.engine().create(c.type, c.x, c.y);
    r.run_through(13 + 12);
    ASSERT_TRUE(r.paused());

    for (const Case& c : cases) {
        std::vector<Instance*> all = all_of(r.w, c.type);
        ASSERT_FALSE(all.empty()) << c.type;
        for (Instance* i : all) EXPECT_EQ(!i->active(), c.frozen) << c.type;
    }
    // The run's own instances.
    const std::pair<const char*, bool> placed[] = {
        {"o_char", true},
        {"obj_camera_follower", true},
        {"obj_raise_score", true},
        {"obj_globals_ingame", true},
        {"obj_pause_button", true},
        {"obj_background_1", false},
        {"obj_background_2", false},
        {"obj_Master_game_globals", false},
        {"obj_resume_button", false},
    };
    for (auto [type, frozen] : placed) {
        std::vector<Instance*> all = all_of(r.w, type);
        ASSERT_EQ(all.size(), 1u) << type;
        EXPECT_EQ(!all[0]->active(), frozen) << type;
    }
}

TEST(Pause, AShieldShowingThreeStillShowsThreeWithTheSameStepsLeft) {
    PausableRun r;
    auto* shield = static_cast<ShieldEffect*>(r.w.engine().create("obj_power_shield_effect", fruit_x, fruit_y));
    long paused = r.pause_at(125);  // after 136 steps of the shield
    ASSERT_EQ(shield->time_count, 3);
    double count_left = shield->count;
    r.run_through(paused + 200);
    EXPECT_EQ(shield->time_count, 3);
    EXPECT_EQ(shield->count, count_left) << "its countdown stood still";
    EXPECT_TRUE(number_texts(r.w).empty()) << "not drawn while paused";
    r.resume_at(paused + 201);
    EXPECT_TRUE(shield->active());
    EXPECT_EQ(shield->time_count, 3);
    std::vector<DrawnText> texts = number_texts(r.w);
    bool shows_three = false;
    for (const DrawnText& t : texts) shows_three |= t.text == "3";
    EXPECT_TRUE(shows_three);
}

TEST(Pause, PopUpsBoostsAndShattersRunOutWhilePausedAndTheFruitIsLeftAlone) {
    PausableRun r;
    r.run_through(10);
    auto& fruit = r.w.fruit();
    fruit.vspd = -3;  // the speed the pause must keep
    fruit.grav = 0;
    Instance* popup = r.w.engine().create("obj_500_point_extra", 100, 9700);
    Instance* boost = r.w.engine().create("obj_boost_effect", fruit_x, fruit_y);
    Instance* shatter = r.w.engine().create("obj_enemy_desrtuction", 300, 9900);
    Handle hp = popup->handle(), hb = boost->handle(), hs = shatter->handle();
    long paused = r.pause_at(11);  // frame 23: 12 frames into the pop-up's 16
    double score = r.w.globals().score_player;
    double fruit_y_paused = fruit.y;
    double drift = static_cast<Background2*>(r.w.first("obj_background_2"))->speed_animation_scrollx;
    double boost_x = boost->x, boost_y = boost->y;

    r.run_through(10 + 15);
    ASSERT_NE(r.w.engine().get(hp), nullptr);
    bool drawn = false;
    for (const DrawnText& t : number_texts(r.w)) drawn |= t.text == ";500";
    EXPECT_TRUE(drawn) << "the pop-up still shows during the pause";
    r.run_through(10 + 16);
    EXPECT_EQ(r.w.engine().get(hp), nullptr) << "gone after its 16 frames";
    r.run_through(10 + 29);
    ASSERT_NE(r.w.engine().get(hb), nullptr);
    EXPECT_EQ(boost->x, boost_x) << "the boost keeps its last place while the fruit is frozen";
    EXPECT_EQ(boost->y, boost_y);
    r.run_through(10 + 30);
    EXPECT_EQ(r.w.engine().get(hb), nullptr) << "its time ran out";
    EXPECT_EQ(r.w.engine().get(hs), nullptr) << "the shatter too";
    EXPECT_EQ(fruit.vspd, -3) << "its throw reached no fruit";
    EXPECT_EQ(fruit.y, fruit_y_paused);
    EXPECT_EQ(r.w.globals().score_player, score) << "nothing scores while paused";
    EXPECT_LT(static_cast<Background2*>(r.w.first("obj_background_2"))->speed_animation_scrollx, drift)
        << "the tiled layer keeps drifting";
    EXPECT_GT(r.w.engine().frame(), paused);
}

TEST(Pause, AnEnemyAboveTheViewStaysFrozenAfterTheResumeUntilTheViewReachesIt) {
    PausableRun r({{"obj_enemy", 200, fruit_y - 1000}, {"obj_enemy_2", 100, fruit_y - 200}});
    auto* above = static_cast<Enemy*>(r.w.first("obj_enemy"));
    auto* in_view = static_cast<Enemy*>(r.w.first("obj_enemy_2"));
    r.run_through(20);
    EXPECT_EQ(blits_of(r.w, "spr_enemy_alert").size(), 1u) << "the enemy above warns";
    long paused = r.pause_at(21);
    r.resume_at(paused + 40);
    EXPECT_TRUE(in_view->active());
    EXPECT_FALSE(above->active());
    double x = above->x;
    r.w.run(60);
    EXPECT_FALSE(above->active());
    EXPECT_EQ(above->x, x) << "frozen";
    EXPECT_TRUE(blits_of(r.w, "spr_enemy_alert").empty()) << "and without its marker";

    r.w.fruit().y = fruit_y - 800;  // the fruit climbs; the view follows
    r.w.run(2);
    EXPECT_TRUE(above->active()) << "back once the view reaches it";
    r.w.run(100);
    EXPECT_NE(above->x, x) << "patrolling again";
}

TEST(Pause, AFruitBelowTheViewAtTheResumeStillEndsTheRun) {
    PausableRun r({}, 52000);
    r.w.engine().create("obj_enemy", fruit_x, fruit_y);
    OChar& fruit = r.w.fruit();  // kept: the fruit is not found while frozen
    r.w.run();                   // frame 1: the fruit touches it and is thrown far below
    ASSERT_EQ(fruit.y, 51000);
    Instance* shield = r.w.engine().create("obj_power_shield_effect", fruit_x, fruit_y);  // follows it down
    long paused = r.pause_at(2);  // the countdown ran in frames 2 to 13
    EXPECT_EQ(fruit.time_dead, 18);
    long resumed = r.resume_at(paused + 30);
    EXPECT_TRUE(fruit.active()) << "brought back, though outside the view";
    EXPECT_TRUE(shield->active()) << "with the shield riding on it";
    EXPECT_EQ(fruit.time_dead, 17);
    r.run_through(resumed + 16);
    EXPECT_EQ(fruit.time_dead, 1);
    r.w.run();  // the countdown's last frame asks for the game-over room, which opens at its end
    EXPECT_EQ(r.w.engine().room().name, "gameover_score_screen");
}

// The paused card hides the frozen world: inside the banner's and the
// button's outlines every pixel of the drawn picture is opaque.
TEST(Pause, ThePausedCardIsOpaqueInsideItsOutlines) {
    PausableRun r;
    r.pause_at(2);
    r.w.run();
    std::vector<Blit> card = blits_of(r.w, "spr_resume_button");
    ASSERT_EQ(card.size(), 1u);
    const Blit& b = card[0];
    const AtlasPixels& atlas = AtlasPixels::built();
    // The banner spans x 40..430, y 6..108 of the picture, the button's face
    // x 4..466, y 122..204; their rounded corners (radius 30 and 38) are left out.
    struct Area {
        int x0, y0, x1, y1;
    };
    long clear = 0, seen = 0;
    for (Area a : {Area{72, 12, 398, 102}, Area{46, 38, 424, 76}, Area{44, 126, 426, 200}, Area{10, 161, 460, 165}}) {
        for (int y = a.y0; y < a.y1; ++y)
            for (int x = a.x0; x < a.x1; ++x, ++seen) clear += atlas.alpha(b.src.x + x, b.src.y + y) < 255;
    }
    EXPECT_GT(seen, 50000);
    EXPECT_EQ(clear, 0) << "see-through pixels in the paused card";
}

}  // namespace
}  // namespace qv::test
