// The game-over screen: the highscore raised, saved, celebrated and submitted;
// the advertising event now and then; the menu again.
#include <gtest/gtest.h>

#include "frontend/game_over_screen.hpp"
#include "state/master_game_globals.hpp"
#include "support/front_end_world.hpp"

namespace qv::test {
namespace {

// A launch that is about to end a run with `score`, the highscore being `best`.
struct RunEnd {
    FrontEndWorld w{"main_screen"};
    // Runs one title frame first, because the globals and the master object must exist before they
    // can be filled in. The last line merely asks for the game-over room, so a test has to run a
    // frame before it looks at the screen.
    RunEnd(double score, double best, const std::string& name = "ANNA7", double fruit = 3) {
        w.run();
        GameGlobals& g = w.globals();
        g.last_score = score;
        g.highscore_player = best;
        g.apple_character_select = 0;
        // With the default fruit 3 the strawberry is selected, which the first test finds again as
        // characterHS 3 and as game=SBerry in the submission.
        g.strawberry_character_select = fruit == 3 ? 1 : 0;
        g.fruit_character_skin = fruit;
        w.first_as<MasterGameGlobals>("obj_Master_game_globals")->player_name = name;
        w.engine().goto_room("gameover_score_screen");
    }
    // Dereferences the lookup directly, so the game-over room must already be open. Looking it up
    // on each call finds the current instance after the room is opened again.
    GameOverScore& screen() { return *w.first_as<GameOverScore>("obj_game_over_score"); }
    // Leaves out requests with other methods, such as the one for the title banner's picture, so
    // counts and indexes refer to score submissions alone.
    std::vector<TestHttp::Request> posts() {
        std::vector<TestHttp::Request> out;
        for (const auto& r : w.http.requests)
            if (r.method == "POST") out.push_back(r);
        return out;
    }
};

TEST(GameOver, ANewHighscoreIsSavedCelebratedAndSubmittedOnce) {
    RunEnd end(987, 500);
    end.w.run();
    EXPECT_EQ(end.w.room(), "gameover_score_screen");
    EXPECT_EQ(end.screen().new_highscore, 1);
    EXPECT_EQ(end.w.count("obj_newhighscore_fruits"), 3);
    EXPECT_EQ(end.w.sounds_played("sound_new_highscore"), 3);
    EXPECT_EQ(end.w.saved("highscore"), "987") << "saved before the frame ends";
    // The work is spread over two frames: the first saves the highscore and starts the
    // celebration, the second saves the fruit and posts the score.
    EXPECT_EQ(end.w.saved("characterHS"), "");
    EXPECT_TRUE(end.posts().empty());
    end.w.run();
    EXPECT_EQ(end.w.saved("characterHS"), "3");
    ASSERT_EQ(end.posts().size(), 1u);
    const Settings& s = end.w.context().settings;
    // The score, name and fruit travel in the query string; the POST has an empty body.
    EXPECT_EQ(end.posts()[0].url, s.server + "/Quorvex/Quorvex_sendscore.php?game1&score=987&code=" + s.access_code +
                                      "&name=ANNA7&game=SBerry");
    EXPECT_EQ(end.posts()[0].body, "");
    end.w.run(100);
    EXPECT_EQ(end.posts().size(), 1u);
}

TEST(GameOver, AScoreEqualToTheHighscoreSavesButSendsNothing) {
    // 700 does not beat 700, since a new highscore must be strictly greater. The highscore is
    // written to the save all the same.
    RunEnd end(700, 700);
    end.w.run(30);
    EXPECT_EQ(end.screen().new_highscore, 0);
    EXPECT_EQ(end.w.count("obj_newhighscore_fruits"), 0);
    EXPECT_EQ(end.w.saved("highscore"), "700");
    EXPECT_EQ(end.w.saved("characterHS"), "");
    EXPECT_TRUE(end.posts().empty());
}

// A run of 0 never beats a highscore, even one stored below 0: nothing is
// celebrated, and nothing is sent for the score server to refuse.
TEST(GameOver, AScoreOfZeroIsNeverANewHighscore) {
    // 0 against 0 already fails the strict comparison. 0 against -5 would pass it, so that case
    // proves that zero is excluded by a rule of its own.
    for (double best : {0.0, -5.0}) {
        SCOPED_TRACE(best);
        RunEnd end(0, best);
        end.w.run(30);
        EXPECT_EQ(end.screen().new_highscore, 0);
        EXPECT_EQ(end.w.count("obj_newhighscore_fruits"), 0);
        EXPECT_EQ(end.w.saved("characterHS"), "");
        EXPECT_TRUE(end.posts().empty());
    }
}

TEST(GameOver, AProfileWithoutANameSubmitsError) {
    FrontEndWorld w("main_screen");
    w.run();
    EXPECT_EQ(w.first_as<MasterGameGlobals>("obj_Master_game_globals")->player_name, "error");
    // 12 beats the highscore of a fresh profile, so the score is submitted even though no name was
    // entered.
    w.globals().last_score = 12;
    w.engine().goto_room("gameover_score_screen");
    w.run(2);
    ASSERT_EQ(w.http.requests.size(), 2u);  // the banner's picture, then the score
    EXPECT_NE(w.http.requests[1].url.find("&name=error&game=Apple"), std::string::npos) << w.http.requests[1].url;
}

TEST(GameOver, TheFirstGameOverAlwaysTriggersTheAdAndLaterOnesWhenTheRollGaveOne) {
    int rolled_one = 0;
    for (unsigned long long seed = 1; seed <= 30; ++seed) {
        RunEnd end(10, 0);
        // Seeding after the constructor's title frame makes the rolls on the game-over screen
        // depend on this seed, whatever was drawn before.
        end.w.engine().random().fix_seed(seed);
        end.w.ads.calls.clear();
        end.w.run();
        EXPECT_EQ(end.w.ads.calls, std::vector<std::string>{"trigger main_menu"});
        // By now the screen has rolled make_ads, from 1 to 6. That value decides about the ad of
        // the next game over, not of this one.
        end.w.run(12);
        double roll = end.w.globals().make_ads;
        EXPECT_GE(roll, 1);
        EXPECT_LE(roll, 6);
        rolled_one += roll == 1;
        end.w.engine().goto_room("gameover_score_screen");
        end.w.run();
        // One call came from the first opening, so a size of two means that the second opening
        // triggered the ad as well.
        bool again = end.w.ads.calls.size() == 2;
        EXPECT_EQ(again, roll == 1) << seed;
    }
    // Both outcomes must occur among the 30 seeds, or the comparison in the loop would have tested
    // just one side of the rule.
    EXPECT_GT(rolled_one, 0);
    EXPECT_LT(rolled_one, 30);
}

TEST(GameOver, ComingBackWithoutANewRunShowsTheHighscoreAndSendsNothing) {
    RunEnd end(987, 500);
    end.w.run(5);
    end.w.engine().goto_room("shop_characters_screen");
    end.w.run(3);
    end.w.engine().goto_room("gameover_score_screen");
    end.w.run(5);
    // The first visit raised the highscore to 987, so the same last score of 987 no longer beats
    // it.
    EXPECT_EQ(end.screen().new_highscore, 0);
    EXPECT_EQ(end.w.count("obj_newhighscore_fruits"), 0);
    EXPECT_EQ(end.posts().size(), 1u);
    EXPECT_EQ(end.w.globals().game_played, 1);
    for (const char* t : {"obj_play_game_button", "obj_shop_button", "obj_highscore_online_button",
                          "obj_more_games_button", "obj_rating_button"})
        EXPECT_EQ(end.w.count(t), 1) << t;
}

TEST(GameOver, EveryRunEndsOnTheGameOverScreen) {
    FrontEndWorld w("game_world1");
    // A highscore out of reach keeps the run from setting a new one, so the saved value must come
    // through unchanged.
    w.globals().highscore_player = 1e9;
    // No input is given: the run has to end by itself within the limit of 5000 frames.
    w.run_until_room("gameover_score_screen", 5000);
    EXPECT_EQ(w.room(), "gameover_score_screen");
    EXPECT_GT(w.globals().last_score, 0);
    // Compared as a number, so the test does not depend on how the save writes 1e9 as text.
    EXPECT_EQ(std::stod(w.saved("highscore")), 1e9);
}

}  // namespace
}  // namespace qv::test
