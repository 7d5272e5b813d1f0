// The title screen's stages, the menu's delayed buttons, the world selection
// and the music through the front end.
#include <gtest/gtest.h>

#include <set>

#include "support/front_end_world.hpp"

namespace qv::test {
namespace {

// The title screen with its banner closed and the menu brought up.
struct Menu : ::testing::Test {
    FrontEndWorld w{"main_screen"};
    // The order matters: the tap-to-start area does not exist until the banner is gone, and the
    // menu does not exist until that area is tapped. Both taps need 13 frames, their own and the
    // twelve of delay.
    void SetUp() override {
        w.run();
        w.tap_on("obj_close_ads_vantorel_button");
        w.run(13);
        ASSERT_EQ(w.count("obj_tap_to_start_collision"), 1);
        w.tap(240, 720);
        w.run(13);
        ASSERT_EQ(w.count("obj_play_game_button"), 1);
    }
};

TEST(TitleScreen, TheBannerHoldsBackTheTapToStartAndSendsItsAdTwelveFramesLater) {
    FrontEndWorld w("main_screen");
    // The ad belongs to the twelfth frame, so eleven frames must leave the list empty and one more
    // must fill it.
    w.run(11);
    EXPECT_TRUE(w.ads.calls.empty());
    w.run();
    EXPECT_EQ(w.ads.calls, std::vector<std::string>{"trigger main_menu"});
    w.tap(240, 720);  // where the tap-to-start area would be: it is not there yet
    // Thirty frames are well past a button's delay of twelve, so the missing menu means that the
    // tap had no effect, not that it is still pending.
    w.run(30);
    EXPECT_EQ(w.count("obj_tap_to_start_collision"), 0);
    EXPECT_EQ(w.count("obj_play_game_button"), 0);
    EXPECT_EQ(w.count("obj_tap_to_start_text"), 1);
}

TEST(TitleScreen, ClosingOrFollowingTheBannerLeadsToTheTapToStartAndTheMenu) {
    struct Case {
        const char* tapped;
        size_t pages_opened;
    };
    // Both ways out of the banner lead to the same state; they differ in that following it opens
    // one page and closing it opens none.
    for (Case c : {Case{"obj_close_ads_vantorel_button", 0}, Case{"obj_vantorel_ads", 1}}) {
        FrontEndWorld w("main_screen");
        w.run();
        const Instance* banner = w.first("obj_vantorel_ads");
        // The banner is tapped 200 right and 300 down from its corner, well inside its picture,
        // and the close button at its own position. The std::string makes == compare the text and
        // not two pointers.
        w.tap(c.tapped == std::string("obj_vantorel_ads") ? banner->x + 200 : w.first(c.tapped)->x,
              c.tapped == std::string("obj_vantorel_ads") ? banner->y + 300 : w.first(c.tapped)->y);
        w.run(12);  // the tap's frame and 11 more
        EXPECT_EQ(w.count("obj_vantorel_ads"), 1) << c.tapped;
        w.run();  // 12 frames after the tap it acts
        EXPECT_EQ(w.count("obj_vantorel_ads"), 0) << c.tapped;
        EXPECT_EQ(w.count("obj_close_ads_vantorel_button"), 0) << c.tapped;
        EXPECT_EQ(w.count("obj_tap_to_start_collision"), 1) << c.tapped;
        EXPECT_EQ(w.globals().vantorel_ads, 0) << c.tapped;
        EXPECT_EQ(w.urls.opened.size(), c.pages_opened) << c.tapped;
        w.tap(240, 720);
        // The tap-to-start area has the same delay: after the tap's frame and eleven more the menu
        // is still missing, and the next frame brings it.
        w.run(12);
        EXPECT_EQ(w.count("obj_play_game_button"), 0) << c.tapped;
        w.run();
        for (const char* t : {"obj_play_game_button", "obj_shop_button", "obj_highscore_online_button",
                              "obj_more_games_button", "obj_rating_button"})
            EXPECT_EQ(w.count(t), 1) << t;
        EXPECT_EQ(w.count("obj_tap_to_start_text"), 0);
        EXPECT_EQ(w.count("obj_tap_to_start_collision"), 0);
    }
}

TEST(TitleScreen, ReturningLaterRollsTheSkinAgainKeepsTheMusicAndSkipsTheBanner) {
    for (unsigned long long seed = 1; seed <= 12; ++seed) {
        FrontEndWorld w("main_screen", seed);
        w.run();
        w.tap_on("obj_close_ads_vantorel_button");
        // The close tap falls in frame 2 and acts in frame 14, so the banner is still there in
        // frame 12 to send its ad. That is the one call counted at the end.
        w.run(13);
        w.engine().goto_room("shop_characters_screen");
        w.run(3);
        w.engine().goto_room("main_screen");
        w.run();
        EXPECT_GE(w.globals().game_worlds_skin, 1);
        EXPECT_LE(w.globals().game_worlds_skin, 4);
        // Counts how often the track was started, so a restart on coming back would make it 2.
        EXPECT_EQ(w.sounds_played("music_1"), 1) << "the music goes on without restarting";
        EXPECT_EQ(w.count("obj_vantorel_ads"), 0);
        EXPECT_EQ(w.count("obj_close_ads_vantorel_button"), 0);
        EXPECT_EQ(w.count("obj_tap_to_start_collision"), 1);
        EXPECT_EQ(w.count("obj_play_game_button"), 0) << "the menu needs a new tap";
        // Both openings of the title ask for the picture, even though the second shows no banner.
        EXPECT_EQ(w.http.requests.size(), 2u) << "the banner's picture is asked for again";
        // Long enough for a second banner's ad, due twelve frames after opening, to have shown up.
        w.run(20);
        EXPECT_EQ(w.ads.calls.size(), 1u) << "only the first banner sends its ad";
    }
}

TEST_F(Menu, TwoTapsEightFramesApartActTwelveFramesAfterTheSecond) {
    w.tap_on("obj_play_game_button");
    w.run(8);
    // A second tap on the same button starts its delay again. With the first tap in frame 0 and
    // this one in frame 8, the button acts in frame 20 and not in frame 12.
    w.tap_on("obj_play_game_button");
    w.run(12);  // the second tap's frame and 11 more
    EXPECT_EQ(w.room(), "main_screen");
    w.run();  // 12 frames after the second tap the button acts, and the room opens at the frame's end
    EXPECT_EQ(w.room(), "random_game_loading");
}

TEST_F(Menu, APressedButtonShowsItsPressedPictureFromItsFirstImage) {
    const Instance* shop = w.first("obj_shop_button");
    // If the press kept this position, the index would read 1.5 after one frame instead of a whole
    // number.
    const_cast<Instance*>(shop)->image_index = 0.5;  // somewhere in its own picture's loop
    w.tap_on("obj_shop_button");
    w.run();
    EXPECT_EQ(shop->sprite_index, w.engine().sprite("spr_shop_button_off"));
    EXPECT_EQ(shop->image_speed, 1) << "one image a frame";
    int images = w.engine().sprites().get(shop->sprite_index).image_count();
    // The index goes from 0 to 1 within the frame; the remainder covers a picture with a single
    // image, where it wraps back to 0.
    EXPECT_EQ(shop->image_index, 1 % images) << "from its first image, advanced once";
}

TEST_F(Menu, ShopThenPlayFiveFramesLaterOpensTheShop) {
    w.tap_on("obj_shop_button");
    w.run(5);
    // Unlike a repeated tap on one button, this does not delay the first. Shop acts 12 frames
    // after its own tap, while play would need until frame 17, and by then the room has changed.
    w.tap_on("obj_play_game_button");
    w.run(20);
    EXPECT_EQ(w.room(), "shop_characters_screen");
}

TEST_F(Menu, TheLeaderboardButtonOpensItsScreen) {
    w.tap_on("obj_highscore_online_button");
    w.run(14);
    EXPECT_EQ(w.room(), "highscore_screen");
}

TEST(WorldSelection, OpensThePlayRoomItRolledFiveFramesLater) {
    std::set<std::string> rooms;
    std::set<double> skins;
    for (unsigned long long seed = 1; seed <= 40; ++seed) {
        FrontEndWorld w("random_game_loading", seed);
        // The world is already rolled before the first frame runs, so it can be read here and
        // compared with the room that opens later.
        double world = w.globals().world_random;
        skins.insert(w.globals().game_worlds_skin);
        w.run(4);
        EXPECT_EQ(w.room(), "random_game_loading");
        w.run();  // the fifth frame
        // The cast turns a world such as 2.0 into game_world2, without the decimals to_string
        // would add.
        EXPECT_EQ(w.room(), "game_world" + std::to_string(static_cast<int>(world)));
        rooms.insert(w.room());
    }
    // Over the 40 seeds the rolls must reach all four play rooms and all five skins, so neither
    // roll may leave out a value. The exact set also rules out skins outside 1 to 5.
    EXPECT_EQ(rooms.size(), 4u);
    EXPECT_EQ(skins, (std::set<double>{1, 2, 3, 4, 5}));
}

TEST_F(Menu, TheMusicPlaysThroughTheFrontEndAndStopsForARun) {
    EXPECT_TRUE(w.audio.is_playing("music_1"));
    w.tap_on("obj_play_game_button");
    w.run_until_room("random_game_loading");
    EXPECT_TRUE(w.audio.is_playing("music_1"));
    // Five frames until the play room opens and one inside it, by which the music must have
    // stopped.
    w.run(6);
    // Tests for the prefix alone, since the roll decides which of the play rooms opens.
    EXPECT_EQ(w.room().rfind("game_world", 0), 0u) << w.room();
    EXPECT_FALSE(w.audio.is_playing("music_1"));
}

}  // namespace
}  // namespace qv::test
