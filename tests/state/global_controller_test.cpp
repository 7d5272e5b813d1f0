// The global controller: start-up, the 40-frame loading screen and the
// per-frame normalisation of the purse and the chosen fruit.
#include <gtest/gtest.h>

#include "content/game_content.hpp"
#include "state/master_game_globals.hpp"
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
