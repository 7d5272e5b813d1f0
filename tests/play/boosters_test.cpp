// Boosters in play: the buttons the in-game controller offers, the jetpack's
// combined timeline, the boost effect's late throw and the shield countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "play/booster_buttons.hpp"
#include "play/booster_effects.hpp"
#include "run_objects_support.hpp"

namespace qv::test {
namespace {

TEST(Boosters, TheControllerOffersThePauseAndEachBoughtBoosterFromTheNextRunOn) {
    struct Case {
        double jetpack, shield;
    };
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
        SCOPED_TRACE("jetpack " + std::to_string(int(c.jetpack)) + " shield " + std::to_string(int(c.shield)));
        GameWorld w(play_room({{"obj_globals_ingame", 0, 0}, {"o_char", 240, 5000}}));
        EXPECT_EQ(count(w, "obj_jetpack_button") + count(w, "obj_power_shield"), 0) << "none bought yet";
        w.globals().jetpack_obtained = c.jetpack;
        w.globals().shield_obtained = c.shield;
        w.engine().restart_room();
        w.run(2);  // the room starts afresh at the end of the first frame
        ASSERT_EQ(count(w, "obj_pause_button"), 1);
        ASSERT_EQ(count(w, "obj_jetpack_button"), c.jetpack);
        ASSERT_EQ(count(w, "obj_power_shield"), c.shield);
        Instance* pause = w.first("obj_pause_button");
        EXPECT_EQ(pause->x, 391);
        EXPECT_EQ(pause->y, 0);
        if (Instance* jet = w.first("obj_jetpack_button")) {
            EXPECT_GT(jet->id, pause->id) << "the pause button comes first";
            EXPECT_EQ(jet->x, 50);
            EXPECT_EQ(jet->y, 750);
        }
        if (Instance* shield = w.first("obj_power_shield")) {
            EXPECT_GT(shield->id, pause->id);
            if (Instance* jet = w.first("obj_jetpack_button")) {
                EXPECT_GT(shield->id, jet->id) << "then the jetpack";
            }
            EXPECT_EQ(shield->x, 420);
            EXPECT_EQ(shield->y, 750);
        }
    }
}

// Taps at the given frames on a freshly placed button; returns the frames in
// which its effect appeared, and checks the pictures it showed.
std::vector<long> effect_frames(const char* button, const char* effect, const char* ready, const char* spent,
                                std::vector<long> taps, int frames) {
    GameWorld w(play_room({{"o_char", 240, 20000}}, 40000));
    w.fruit().grav = 0;
    Instance* b = w.engine().create(button, 0, 0);
    w.run();  // the button's first step puts it in its place
    for (long f : taps) tap(w, *b, f);
    std::vector<long> appeared;
    int before = 0;
    for (int f = 1; f < frames; ++f) {
        w.run();
        int now = w.sounds_played(std::string(effect) == "obj_jet_pack_boost_effect" ? "sound_rocket_effect"
                                                                                     : "sound_shield");
        if (now > before) appeared.push_back(w.engine().frame() - 1);
        before = now;
        bool used = static_cast<BoosterButton*>(b)->desactive_boost == 1;
        EXPECT_EQ(blits_of(w, ready).size(), used ? 0u : 1u) << "frame " << f;
        EXPECT_EQ(blits_of(w, spent).size(), used ? 1u : 0u) << "frame " << f;
    }
    return appeared;
}

TEST(Boosters, EachButtonActsOnceTwelveFramesAfterItsLastTapAndIsThenSpent) {
    struct Case {
        const char* button;
        const char* effect;
        const char* ready;
        const char* spent;
    };
    const Case cases[] = {
        {"obj_jetpack_button", "obj_jet_pack_boost_effect", "spr_jetpack_button", "spr_jetpack_transparent_button"},
        {"obj_power_shield", "obj_power_shield_effect", "spr_power_shield_button",
         "spr_power_shield_transparent_button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(effect_frames(c.button, c.effect, c.ready, c.spent, {3}, 30), std::vector<long>{15});
        // A second tap within the 12 frames restarts the wait; a tap on the spent button does nothing.
        EXPECT_EQ(effect_frames(c.button, c.effect, c.ready, c.spent, {3, 10, 40}, 70), std::vector<long>{22});
    }
}

TEST(Boosters, TheJetpackRunsFiftyStepsAndItsEffectsTimerNeverFires) {
    struct Case {
        const char* name;
        bool jewel;  // the fruit touches a yellow jewel five frames into the jetpack
    };
    for (Case c : {Case{"jetpack alone", false}, Case{"a yellow jewel on the way", true}}) {
        SCOPED_TRACE(c.name);
        GameWorld w(play_room({{"o_char", 240, 20000}}, 40000));
        OChar& fruit = w.fruit();
        auto* button = static_cast<BoosterButton*>(w.engine().create("obj_jetpack_button", 0, 0));
        w.run();
        tap(w, *button, 1);  // acts in frame 13
        constexpr long fires = 13;
        std::vector<double> dy(120, 0), vspd(120, 0);
        for (long f = 1; f < 120; ++f) {
            if (c.jewel && f == fires + 5) w.engine().create("obj_yellow_jewel", fruit.x, fruit.y + fruit.vspd);
            double y0 = fruit.y;
            w.run();
            dy[f] = fruit.y - y0;
            vspd[f] = fruit.vspd;
            if (f == fires) {
                EXPECT_EQ(count(w, "obj_jet_pack_boost_effect"), 1);
                EXPECT_EQ(button->desactive_boost, 1);
                EXPECT_EQ(fruit.jetpack_ready, 1);
            }
            if (f > fires && f < fires + 49) {
                EXPECT_EQ(count(w, "obj_jet_pack_boost_effect"), 1) << "rides with the fruit, frame " << f;
                EXPECT_EQ(w.first("obj_jet_pack_boost_effect")->y, fruit.y);
            }
        }
        // The jewel's -50 costs the next frame 20 pixels, and so does its boost
        // effect's throw 30 frames after the jewel, still within the jetpack.
        std::vector<long> slowed;
        if (c.jewel) slowed = {fires + 6, fires + 5 + 30};
        for (long f = fires + 1; f <= fires + 49; ++f) {
            bool slow = std::find(slowed.begin(), slowed.end(), f) != slowed.end();
            EXPECT_EQ(dy[f], slow ? -50 : -70) << "frame " << f;
        }
        EXPECT_EQ(vspd[fires + 49], -20) << "the 50th step ends the jetpack";
        EXPECT_EQ(fruit.jetpack_time, 50);
        EXPECT_EQ(fruit.jetpack_ready, 0);
        EXPECT_EQ(dy[fires + 50], -20);
        for (long f = fires + 50; f < 120; ++f)
            EXPECT_NEAR(vspd[f], -20 + 1.6 * double(f - fires - 49), 1e-9) << "only gravity from here, frame " << f;
        EXPECT_EQ(count(w, "obj_jet_pack_boost_effect"), 0);
        EXPECT_EQ(w.sounds_played("sound_rocket_effect"), 1);
    }
}

// Two red jewels five frames apart: each starts its own boost effect, and
// each throws 30 frames after its jewel.
TEST(Boosters, EveryBoostEffectThrowsThirtyFramesAfterItsJewelAndRemovesItself) {
    GameWorld w(play_room({{"o_char", 240, 20000}}, 40000));
    OChar& fruit = w.fruit();
    fruit.grav = 0;
    for (int f = 0; f < 45; ++f) {
        if (f == 0 || f == 5) w.engine().create("obj_red_jewel", fruit.x, fruit.y + fruit.vspd);
        if (f == 33) fruit.vspd = 0;  // so that the second throw shows
        w.run();
        double expected = f < 30 ? -70 : f < 33 ? -50 : f < 35 ? 0 : -50;
        EXPECT_EQ(fruit.vspd, expected) << "frame " << f;
        EXPECT_EQ(count(w, "obj_boost_effect"), f < 5 ? 1 : f < 30 ? 2 : f < 35 ? 1 : 0) << "frame " << f;
        for (Instance* boost : all_of(w, "obj_boost_effect")) {
            EXPECT_EQ(boost->x, fruit.x) << "rides with the fruit";
            EXPECT_EQ(boost->y, fruit.y);
        }
    }
    EXPECT_EQ(w.sounds_played("sound_slap_enemy"), 2);
}

TEST(Boosters, TheShieldCountsFiveDownToOneBesideTheFruitAndEndsAtStepThreeHundred) {
    GameWorld w(play_room({{"o_char", 240, 5000}}));
    w.fruit().grav = 0;
    auto* shield = static_cast<ShieldEffect*>(w.engine().create("obj_power_shield_effect", 240, 5000));
    Handle h = shield->handle();
    EXPECT_EQ(w.sounds_played("sound_shield"), 1);
    for (int n = 1; n < 300; ++n) {
        w.fruit().x = 100 + n % 50;  // the shield follows wherever the fruit goes
        w.run();
        ASSERT_NE(w.engine().get(h), nullptr) << "step " << n;
        EXPECT_EQ(shield->time_count, 5 - std::floor(n / 60.0)) << "step " << n;
        EXPECT_EQ(shield->x, w.fruit().x);
        EXPECT_EQ(shield->y, 5008) << "8 pixels below the fruit";
        std::vector<DrawnText> texts = number_texts(w);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, std::to_string(int(shield->time_count)));
        EXPECT_EQ(texts[0].x, shield->x + 20) << "20 pixels right of its position";
    }
    w.run();
    EXPECT_EQ(w.engine().get(h), nullptr) << "removed in its 300th step";
}

}  // namespace
}  // namespace qv::test
