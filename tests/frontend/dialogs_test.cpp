// The exit and rating dialogs: what they freeze, their buttons, the back key.
#include <gtest/gtest.h>

#include "core/keys.hpp"
#include "support/front_end_world.hpp"

namespace qv::test {
namespace {

// The game-over screen with its menu, the exit dialog not yet open.
struct OverScreen : ::testing::Test {
    FrontEndWorld w{"gameover_score_screen"};
    // One frame has to run before the menu's instances can be looked up and tapped.
    void SetUp() override { w.run(); }
    void back_key() {
        w.press_key(key_back);
        w.run(2);
    }
    // Waits out a button's delay: the tap's own frame plus the twelve until it acts.
    void tap_and_wait(const std::string& type) {
        w.tap_on(type);
        w.run(13);
    }
    // A hidden button drops out of the count, so exactly one means present and usable. A duplicate
    // would fail the check as well.
    bool active(const std::string& type) { return w.count(type) == 1; }
};

TEST_F(OverScreen, TheBackKeyTwiceOpensOneExitDialogAndOneAd) {
    // Opening the screen has already triggered its own ad; clearing the list leaves just the calls
    // made by the two key presses.
    w.ads.calls.clear();
    back_key();
    back_key();
    EXPECT_EQ(w.count("obj_windows_info_exit"), 1);
    EXPECT_EQ(w.count("obj_exit_game_button"), 1);
    EXPECT_EQ(w.count("obj_back_windows_button"), 1);
    EXPECT_EQ(w.ads.calls, std::vector<std::string>{"trigger main_menu"});
}

TEST_F(OverScreen, TheExitDialogHidesFourMenuButtonsAndItsBackButtonBringsThemBack) {
    back_key();
    for (const char* t :
         {"obj_play_game_button", "obj_shop_button", "obj_highscore_online_button", "obj_more_games_button"})
        EXPECT_FALSE(active(t)) << t;
    // Rating is not among the four hidden buttons. It stays active, yet a tap on it under this
    // dialog opens nothing, as the next test shows.
    EXPECT_TRUE(active("obj_rating_button"));
    tap_and_wait("obj_back_windows_button");
    EXPECT_EQ(w.count("obj_windows_info_exit"), 0);
    EXPECT_EQ(w.count("obj_exit_game_button"), 0);
    EXPECT_EQ(w.count("obj_back_windows_button"), 0);
    for (const char* t : {"obj_play_game_button", "obj_shop_button", "obj_highscore_online_button",
                          "obj_more_games_button", "obj_rating_button"})
        EXPECT_TRUE(active(t)) << t;
    back_key();
    EXPECT_EQ(w.ads.calls.back(), "trigger main_menu") << "every opening triggers the ad";
}

TEST_F(OverScreen, TheRatingButtonDoesNothingUnderTheExitDialog) {
    back_key();
    tap_and_wait("obj_rating_button");
    EXPECT_EQ(w.count("obj_windows_info_ratting"), 0);
}

TEST_F(OverScreen, TheRatingDialogOpensTheStorePageAndStaysOpen) {
    // The list already holds the screen's own ad, so the test compares sizes before and after
    // instead of expecting an empty list.
    size_t ads_before = w.ads.calls.size();
    tap_and_wait("obj_rating_button");
    ASSERT_EQ(w.count("obj_windows_info_ratting"), 1);
    EXPECT_EQ(w.ads.calls.size(), ads_before) << "the rating dialog sends no ad";
    tap_and_wait("obj_rating_game_button");
    EXPECT_EQ(w.urls.opened, std::vector<std::string>{"market://details?id=" + w.context().settings.package});
    EXPECT_EQ(w.count("obj_windows_info_ratting"), 1);
    EXPECT_EQ(w.first("obj_rating_game_button")->sprite_index, w.engine().sprite("spr_rating_game_button_pressed"));
    // A second tap stacks another rating dialog on the first. One tap on a back button must then
    // remove both dialogs and their rating buttons.
    tap_and_wait("obj_rating_button");
    EXPECT_EQ(w.count("obj_windows_info_ratting"), 2) << "the rating button stays active under its dialog";
    tap_and_wait("obj_back_windows_button");
    EXPECT_EQ(w.count("obj_windows_info_ratting"), 0);
    EXPECT_EQ(w.count("obj_rating_game_button"), 0);
}

TEST_F(OverScreen, TheExitButtonEndsTheGameAndSavesNothing) {
    back_key();
    // Read after the dialog has opened, so the comparison covers just the exit. The 999 coins set
    // next exist in memory alone, and a save on quitting would show up as a changed value.
    std::string saved_before = w.saved("coins");
    w.globals().Coins_player = 999;
    tap_and_wait("obj_exit_game_button");
    EXPECT_TRUE(w.engine().quit_requested());
    EXPECT_EQ(w.saved("coins"), saved_before);
}

TEST(Dialogs, TheBackKeyFreezesARunAndTheDialogsBackButtonResumesIt) {
    FrontEndWorld w("game_world2");
    w.run(10);
    // This pointer is used while the dialog is open and after it closes: the freeze makes the
    // fruit inactive but does not destroy it.
    Instance* fruit = w.first("o_char");
    ASSERT_NE(fruit, nullptr);
    w.press_key(key_back);
    w.run(2);
    EXPECT_FALSE(fruit->active());
    // Copies the frozen height; both the check during the freeze and the one after resuming
    // compare against it.
    double y = fruit->y;
    w.run(30);
    EXPECT_EQ(fruit->y, y);
    const RoomView& v = w.engine().view();
    Instance* back = w.first("obj_back_windows_button");
    // Taps take screen coordinates while instances hold room coordinates, so the view's origin is
    // subtracted. With the button at room y 1400 and the view at 1000, the tap lands at 410, ten
    // inside the button's corner.
    w.tap(back->x - v.x + 10, back->y - v.y + 10);
    w.run(13);
    EXPECT_TRUE(fruit->active());
    EXPECT_TRUE(w.first("obj_globals_ingame")->active());
    w.run(5);
    EXPECT_NE(fruit->y, y);
}

TEST(Dialogs, TheBackKeyDoesNothingInTheStartRoom) {
    FrontEndWorld w("start_screen");
    w.press_key(key_back);
    // Sixty frames go past the fiftieth, when the start room brings up its keyboard, so the key is
    // shown to open no dialog before or after that point.
    w.run(60);
    EXPECT_EQ(w.count("obj_windows_info_exit"), 0);
}

}  // namespace
}  // namespace qv::test
