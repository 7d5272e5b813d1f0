// The global controller: start-up, the 40-frame loading screen and the
// per-frame normalisation of the purse and the chosen fruit.
#include <gtest/gtest.h>

#include "content/game_content.hpp"
#include "state/master_game_globals.hpp"
#include "support/drawn_sprites.hpp"
#include "support/front_end_world.hpp"
#include "support/game_world.hpp"

namespace qv::test {
namespace {

TEST(GlobalController, PurseBelowOneBecomesZeroFromTheFirstFrame) {
    struct Case {
        double loaded, shown;
    };
    for (Case c : {Case{0.5, 0}, Case{-20, 0}, Case{0.999, 0}, Case{1, 1}, Case{1.5, 1.5}, Case{4000, 4000}}) {
        GameWorld w(play_room({}));
        w.globals().Coins_player = c.loaded;
        w.run();
        EXPECT_EQ(w.globals().Coins_player, c.shown) << c.loaded;
    }
}

TEST(GlobalController, TheHighestChosenFruitWinsAndNoneKeepsTheLoadedOne) {
    struct Case {
        const char* name;
        double character;
        std::vector<double GameGlobals::*> chosen;
        double played;
    };
    const Case cases[] = {
        {"character 5 but lemon chosen", 5, {&GameGlobals::lemon_character_select}, 2},
        {"pear and orange", 1, {&GameGlobals::pear_character_select, &GameGlobals::orange_character_select}, 6},
        {"none chosen keeps strawberry", 3, {}, 3},
        {"out of range is not corrected", 9, {}, 9},
    };
    for (const Case& c : cases) {
        GameWorld w(play_room({}));
        GameGlobals& g = w.globals();
        g.apple_character_select = 0;
        g.fruit_character_skin = c.character;
        for (auto flag : c.chosen) g.*flag = 1;
        w.run();
        EXPECT_EQ(g.fruit_character_skin, c.played) << c.name;
    }
}

TEST(GlobalController, LoadingScreenLastsFortyFramesWithSkinsOneToThree) {
    for (unsigned long long seed = 1; seed <= 20; ++seed) {
        FrontEndWorld w("loading_screen", seed);
        for (int f = 0; f < 40; ++f) {
            ASSERT_EQ(w.engine().room().name, "loading_screen");
            EXPECT_GE(w.globals().game_worlds_skin, 1);
            EXPECT_LE(w.globals().game_worlds_skin, 3);
            w.run();
        }
        w.run();  // the 40th frame's timer asked for the next room; it opens now
        EXPECT_EQ(w.engine().room().name, "main_screen");
    }
}

// The world skin of the backdrop the last frame drew; 0 when none was drawn.
int backdrop_skin_drawn(FrontEndWorld& w) {
    for (int skin = 1; skin <= 5; ++skin) {
        SpriteId backdrop = w.context().sprites.skin(skin)->backdrop;
        if (!blits_of(w, w.engine().sprites().get(backdrop).name).empty()) return skin;
    }
    return 0;
}

// What is drawn agrees with the skin in force: the loading screen's 40 frames
// show one skin of 1 to 3 (the roll made as it hands over to the title screen
// is not drawn there), and from then on, through the title screen and the
// world selection into the run, every frame shows the skin in force.
TEST(GlobalController, EveryFrameShowsTheSkinInForceForTheRoomDrawn) {
    for (unsigned long long seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        FrontEndWorld w("loading_screen", seed);
        int loading_skin = 0;
        for (int f = 0; f < 40; ++f) {
            ASSERT_EQ(w.room(), "loading_screen");
            w.run();
            const int drawn = backdrop_skin_drawn(w);
            if (f == 0) loading_skin = drawn;
            EXPECT_GE(drawn, 1) << "frame " << f;
            EXPECT_LE(drawn, 3) << "frame " << f;
            EXPECT_EQ(drawn, loading_skin) << "frame " << f;
        }
        // Close the banner, tap to start, then play.
        const char* taps[] = {"obj_close_ads_vantorel_button", "obj_tap_to_start_collision", "obj_play_game_button"};
        size_t next_tap = 0;
        bool played = false;
        for (int f = 0; f < 200 && !played; ++f) {
            if (next_tap < std::size(taps) && w.count(taps[next_tap]) > 0) w.tap_on(taps[next_tap++]);
            // A room's instances are made at the end of the frame that leaves for
            // it, so the skin a new room rolls is in force from its first frame on.
            const std::string room = w.room();
            const double in_force = w.globals().game_worlds_skin;
            w.run();
            EXPECT_EQ(backdrop_skin_drawn(w), in_force) << room << ", frame " << f;
            played = room.starts_with("game_world");
        }
        EXPECT_TRUE(played) << "the run never started";
    }
}

TEST(GlobalController, FirstLaunchHasTheNewPlayersProfile) {
    GameWorld w(play_room({}));
    auto* c = static_cast<MasterGameGlobals*>(w.first("obj_Master_game_globals"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->player_name, "error");
    EXPECT_EQ(c->fruit[3], "SBerry");
    EXPECT_EQ(w.globals().fruit_character_skin, 1);
    EXPECT_EQ(w.globals().Coins_player, 0);
    EXPECT_EQ(w.globals().item_no_select, 1);
    EXPECT_EQ(w.globals().make_ads, 1);
    EXPECT_GE(w.globals().ads_select, 1);
    EXPECT_LE(w.globals().ads_select, 2);
}

}  // namespace
}  // namespace qv::test
