// The shop's frame and lists: tabs, the back button before and after a run,
// the previews, the accessories worn in a run, and scrolling the list.
#include <gtest/gtest.h>

#include "play/o_char.hpp"
#include "shop_fixture.hpp"
#include "support/atlas_ink.hpp"

namespace qv::test {
namespace {

// Every screen carries its own tab in an "_off" form, and tapping that one must leave the room as
// it is. The other tabs change the room on the 13th frame after the tap, the same delay as the
// shop's other buttons.
TEST(ShopTabs, EachTabLeadsToItsScreenAndTheCurrentOneDoesNothing) {
    struct Case {
        const char* room;
        const char* tab;
        const char* leads_to;  // the room itself: nothing happens
    };
    for (Case c : {Case{"shop_characters_screen", "obj_characters_shop_button_off", "shop_characters_screen"},
                   Case{"shop_characters_screen", "obj_items_shop_button", "shop_items_screen"},
                   Case{"shop_items_screen", "obj_more_shop_button", "more_items_screen"},
                   Case{"shop_items_screen", "obj_items_shop_button_off", "shop_items_screen"},
                   Case{"more_items_screen", "obj_characters_shop_button", "shop_characters_screen"},
                   Case{"more_items_screen", "obj_more_shop_button_off", "more_items_screen"}}) {
        SCOPED_TRACE(std::string(c.room) + " " + c.tab);
        FrontEndWorld w(c.room);
        w.run();
        w.tap_on(c.tab);
        // Twelve frames leave the room unchanged; the single frame after them makes the change.
        w.run(12);
        EXPECT_EQ(w.room(), c.room);
        w.run();
        EXPECT_EQ(w.room(), c.leads_to);
        if (w.room() == std::string(c.room)) {
            // Checked only when the room stayed the same, since the tab belongs to the room it was
            // tapped in.
            ASSERT_NE(w.first(c.tab), nullptr);
            EXPECT_EQ(w.first(c.tab)->timer[0], timer_off) << "a tab that does nothing keeps no timer";
        }
    }
}

// Both ways out keep the purse; the game_played flag decides the room. The button shows its
// pressed sprite in the first frame, and the save and the room change come on the 13th, which is 1
// + 11 + 1 frames.
TEST(ShopBack, SavesAndReturnsToTheTitleBeforeAnyRunAndToTheGameOverScreenAfterOne) {
    for (double played : {0.0, 1.0}) {
        SCOPED_TRACE(played);
        FrontEndWorld w("shop_items_screen");
        open_shop(w, 777);
        // Set before the tap, so that the flag already holds when the button's delay ends.
        w.globals().game_played = played;
        w.tap_on("obj_shop_Back_button");
        w.run();
        EXPECT_EQ(w.first("obj_shop_Back_button")->sprite_index, w.engine().sprite("spr_back_button_back"));
        w.run(11);
        // Nothing may be written while the delay still runs, so the key reads as empty.
        EXPECT_EQ(w.saved("coins"), "");
        w.run();
        if (played == 0) {
            EXPECT_EQ(w.room(), "main_screen");
            EXPECT_EQ(w.saved("coins"), "777");
            EXPECT_EQ(w.saved("pname"), "") << "the name is not the profile's to write";
        } else {
            EXPECT_EQ(w.room(), "gameover_score_screen");
            EXPECT_EQ(w.saved("coins"), "777") << "written by the game-over screen as it opened";
        }
    }
}

TEST(ShopItems, EveryPreviewShowsTheChosenFruitWithItsAccessory) {
    FrontEndWorld w("shop_items_screen");
    // The previews are counted over all 20 rows, and rows out of view aren't drawn.
    see_whole_list(w);
    w.run();
    w.globals().strawberry_character_select = 1;
    // The apple is chosen in a new profile, so its flag has to be cleared when another fruit is
    // chosen by hand.
    w.globals().apple_character_select = 0;
    w.run(2);
    EXPECT_EQ(drawn_at(w, "spr_strawberry_normal").size(), 20u);
    EXPECT_TRUE(drawn_at(w, "spr_apple_normal").empty());
    const Instance* window = w.first("obj_items_windows_screen");
    struct Case {
        const char* sprite;
        // Counted from 0 at the top of the list.
        int row;
        double dx, dy;
    };
    for (Case c : {Case{"spr_disco_glasses_normal", 15, 0, 0}, Case{"spr_plastic_glasses_normal", 17, 0, 4},
                   Case{"spr_love_eyes_normal", 18, 0, 0}, Case{"spr_cowboy_hat_normal", 3, 0, 3}}) {
        SCOPED_TRACE(c.sprite);
        auto at = drawn_at(w, c.sprite);
        ASSERT_EQ(at.size(), 1u);
        // Previews stand 94 right of the window's origin, the first one 82 below it and each
        // further row 122 lower, with dx and dy as the accessory's own shift. The cowboy hat in
        // row 3 is therefore expected at 82 + 366 + 3 = 451 below the window's origin.
        EXPECT_DOUBLE_EQ(at[0].x, window->x + 94 + c.dx);
        EXPECT_DOUBLE_EQ(at[0].y, window->y + 82 + 122 * c.row + c.dy);
    }
}

// A fruit on a shop screen, where nothing else moves it: the drawing only.
struct WornAccessories : ::testing::Test {
    // The test framework builds a new fixture for each test, so flags set in one test don't reach
    // the next.
    FrontEndWorld w{"more_items_screen"};
    OChar* fruit = nullptr;
    // Puts a fruit in the room wearing one more accessory and runs one frame to draw it. It adds
    // to what is already worn and clears no accessory flag, so a caller that uses it again must
    // first destroy the old fruit and reset the flag.
    void wear(int fruit_index, double GameGlobals::*accessory, bool jumping) {
        GameGlobals& g = w.globals();
        // Clears chosen-fruit flags, because the fruit is picked directly by its index below.
        g.apple_character_select = 0;
        for (double GameGlobals::*f : {&GameGlobals::lemon_character_select, &GameGlobals::strawberry_character_select,
                                       &GameGlobals::pear_character_select})
            g.*f = 0;
        g.fruit_character_skin = fruit_index;
        g.*accessory = 1;
        fruit = static_cast<OChar*>(w.engine().create("o_char", 240, 400));
        // Without gravity the fruit doesn't fall in the frame that draws it.
        fruit->grav = 0;
        fruit->jump_sprite = jumping ? 1 : 0;
        fruit->sprite_time = 1000;
        w.run();
    }
};

// The offsets depend on the accessory, the fruit and whether it is jumping. The little hat on
// fruit 4 sits 18 above the fruit's origin, but only 6 above it in a jump; for a fruit at 240, 400
// that is 230, 382 and then 230, 394.
TEST_F(WornAccessories, SitAtTheirOwnOffsetsOnEachFruitInBothStates) {
    struct Case {
        int fruit;
        double GameGlobals::*flag;
        const char* sprite;
        bool jumping;
        double dx, dy;
    };
    for (Case c : {Case{4, &GameGlobals::item2_little_hat_select, "spr_little_hat_normal", false, -10, -18},
                   Case{4, &GameGlobals::item2_little_hat_select, "spr_little_hat_normal", true, -10, -6},
                   Case{1, &GameGlobals::item2_mouse_bandana_select, "spr_mouse_bandana_normal", false, 0, 0},
                   Case{1, &GameGlobals::item2_mouse_bandana_select, "spr_mouse_bandana_normal", true, 0, 12},
                   Case{1, &GameGlobals::item2_cowboy_hat_select, "spr_cowboy_hat_normal", true, 0, 8},
                   Case{6, &GameGlobals::item2_chinese_hat_select, "spr_chinese_hat_normal", false, -2, 0},
                   Case{7, &GameGlobals::item2_chinese_hat_select, "spr_chinese_hat_normal", true, -2, 8},
                   Case{2, &GameGlobals::item1_love_eyes_select, "spr_love_eyes_normal", false, 0, -4},
                   Case{5, &GameGlobals::item1_love_eyes_select, "spr_love_eyes_normal", true, 0, 3},
                   Case{3, &GameGlobals::item1_disco_glasses_select, "spr_disco_glasses_normal", false, 0, 2}}) {
        SCOPED_TRACE(std::string(c.sprite) + " on fruit " + std::to_string(c.fruit) + (c.jumping ? " jumping" : ""));
        wear(c.fruit, c.flag, c.jumping);
        auto at = drawn_at(w, c.sprite);
        ASSERT_EQ(at.size(), 1u);
        // Measured from the fruit's position after the frame, not from where it was created.
        EXPECT_DOUBLE_EQ(at[0].x, fruit->x + c.dx);
        EXPECT_DOUBLE_EQ(at[0].y, fruit->y + c.dy);
        // Both steps are needed before the next case: a leftover fruit or flag would draw
        // accessories that the next case doesn't expect.
        w.engine().destroy(*fruit);
        w.globals().*c.flag = 0;
    }
}

TEST_F(WornAccessories, HatsGoUnderGlassesAndTwoOfOneSlotBothShow) {
    GameGlobals& g = w.globals();
    // Both glasses flags go on before wear, which adds the hat and runs the one frame that is
    // examined.
    g.item1_cool_glasses_select = 1;
    g.item1_eyeglass_select = 1;
    wear(1, &GameGlobals::item2_pirate_hat_select, false);
    const auto& all = w.canvas.blits();
    // Gives a sprite's place in the drawing order: the first blit with the same atlas position and
    // the same height on the screen. A later place means drawn on top. A sprite that wasn't drawn
    // at all makes at(0) throw, which fails the test instead of comparing a made-up index.
    auto first_index = [&](const char* sprite) {
        const Blit b = blits_of(w, sprite).at(0);
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].src.x == b.src.x && all[i].src.y == b.src.y && all[i].dst_y == b.dst_y) return i;
        return all.size();
    };
    EXPECT_LT(first_index("spr_apple_normal"), first_index("spr_pirate_hat_normal"));
    EXPECT_LT(first_index("spr_pirate_hat_normal"), first_index("spr_eyeglass_normal"));
    EXPECT_LT(first_index("spr_eyeglass_normal"), first_index("spr_cool_glasses_normal"));
}

TEST_F(WornAccessories, NothingIsWornWithoutAChoiceOrOnAFruitOutsideTheSeven) {
    // Passing the "no item" flag as the accessory gives a fruit that wears nothing.
    wear(1, &GameGlobals::item_no_select, false);
    size_t with_none = w.canvas.blits().size();
    w.engine().destroy(*fruit);
    w.run();
    // The second frame draws the same screen without the fruit, so a difference of exactly one
    // blit means the body was drawn alone.
    EXPECT_EQ(with_none, w.canvas.blits().size() + 1) << "only the body is drawn";
    // The crown's flag is set, but index 9 has no place among the fruits, so the crown isn't
    // drawn.
    wear(9, &GameGlobals::item2_fantasy_crown_select, false);
    EXPECT_TRUE(drawn_at(w, "spr_fantasy_crown_normal").empty());
}

// Counts the fruit previews, one to a row, with the view left at its normal height because the
// limit it sets is what is tested.
TEST(ShopScrolling, OnlyTheRowsInViewAreDrawn) {
    FrontEndWorld w("shop_items_screen");
    w.run(2);
    // Rows 0 to 5 reach into the first screen; the view ends before row 6's hat.
    EXPECT_EQ(drawn_at(w, "spr_apple_normal").size(), 6u);
    // Puts the view's top at 1866, so that with a height of 854 it ends at 2720.
    w.engine().view().y = 2720 - 854;
    w.run();
    EXPECT_EQ(drawn_at(w, "spr_apple_normal").size(), 7u);
    EXPECT_EQ(drawn_at(w, "spr_pirate_hat_normal").size(), 1u) << "the last row is drawn once scrolled to";
}

TEST(ShopScrolling, DraggingMovesTheRowsWhileTheFrameStays) {
    FrontEndWorld w("shop_items_screen");
    w.run();
    const Instance* last = nullptr;
    w.engine().for_each(w.engine().type("obj_buy_item2_pirate_hat_button"), [&](Instance& i) { last = &i; });
    ASSERT_NE(last, nullptr);
    // The button's place in the room before the drag, compared again afterwards.
    EXPECT_DOUBLE_EQ(last->y, 2516);
    using K = ScriptedInput::Entry::Kind;
    // Inputs are entered by absolute frame number, so the drag is laid out from the current frame.
    long f = w.engine().frame();
    w.input.add(f, {K::press, 240, 700});
    // Forty moves of 60 pixels go from 700 to -1700. That is 2400 pixels of travel, more than the
    // 1866 which bring the last row into view, so the list must stop at its end.
    for (int i = 1; i <= 40; ++i) w.input.add(f + i, {K::move, 240, 700 - 60.0 * i});
    w.input.add(f + 41, {K::release});
    // Runs the press, the 40 moves, the release and one frame more.
    w.run(43);
    const RoomView& v = w.engine().view();
    EXPECT_DOUBLE_EQ(v.y, w.engine().room().height - v.height) << "dragged to the bottom and stopped there";
    EXPECT_GE(v.y + v.height, 2516 + 52) << "the last row's button can be reached";
    // The rows keep their places in the room and only the view moves. The frame's buttons do the
    // opposite: they are moved along with the view, as the next two checks show.
    EXPECT_DOUBLE_EQ(w.first("obj_buy_item2_pirate_hat_button")->y, 2516);
    EXPECT_DOUBLE_EQ(w.first("obj_shop_Back_button")->y, v.y + 720);
    EXPECT_DOUBLE_EQ(w.first("obj_more_shop_button")->y, v.y + 64);
    auto coin = drawn_at(w, "spr_coin_hud");
    ASSERT_EQ(coin.size(), 1u);
    // drawn_at gives room positions, so the view's top is taken off again to get the purse's fixed
    // height on the screen.
    EXPECT_DOUBLE_EQ(coin[0].y - v.y, 10);
}

// The blits of the last frame drawn from a font's glyph strip, in drawing order.
std::vector<Blit> glyphs_of(FrontEndWorld& w, double font) {
    const Engine& e = w.engine();
    // The globals hold a font as a double, hence the cast. Its glyphs lie in a strip that is a
    // sprite itself, so they can be found by that sprite's name.
    return blits_of(w, e.sprites().get(e.font(static_cast<FontId>(font)).strip).name);
}

// True when the blit and the rectangle share some area. The comparisons are strict, so a blit that
// starts exactly at the band's bottom edge doesn't count as meeting it.
bool meets(const Blit& b, double left, double top, double right, double bottom) {
    return b.dst_x < right && b.dst_x + b.dst_w > left && b.dst_y < bottom && b.dst_y + b.dst_h > top;
}

// Dragged to the end of each list, the rows pass under the frame: after the
// header band nothing but the purse, the tabs and the back button is drawn
// where the band lies, and the band covers the screen's top across.
TEST(ShopScrolling, TheFrameStaysInFrontOfADraggedList) {
    for (const char* room : {"shop_characters_screen", "shop_items_screen", "more_items_screen"}) {
        SCOPED_TRACE(room);
        FrontEndWorld w(room);
        w.run();
        // Sets the view to the end of the list directly, then runs a frame so the buttons and the
        // drawing follow it.
        w.engine().view().y = w.engine().room().height - w.engine().view().height;
        w.run();
        const std::vector<Blit>& all = w.canvas.blits();
        auto header = std::find_if(all.begin(), all.end(), [&](const Blit& b) {
            // The band's sprite is named after the current world skin. The skin is a double, and
            // without the cast to int to_string would write decimals into the name.
            return image_of_blit(w, b, "spr_shop_header_" + std::to_string(int(w.globals().game_worlds_skin))) >= 0;
        });
        // Has to stop the test here, because the iterator is dereferenced next.
        ASSERT_NE(header, all.end()) << "no header band";
        EXPECT_LE(header->dst_x, 0);
        EXPECT_LE(header->dst_y, 0);
        EXPECT_GE(header->dst_x + header->dst_w, 480);
        const double band_bottom = header->dst_y + header->dst_h;
        EXPECT_GE(band_bottom, 140) << "the band reaches below the tabs";
        // The purse's number is drawn as glyphs from this strip, so it belongs to the frame as
        // much as the coin does.
        const Sprite& digits = w.engine().sprites().get(w.engine().font(w.globals().Txt_number_font).strip);
        const std::vector<std::string> frame{"spr_coin_hud",
                                             digits.name,
                                             "spr_characters_shop_button",
                                             "spr_characters_shop_button_off",
                                             "spr_items_shop_button",
                                             "spr_items_shop_button_off",
                                             "spr_more_shop_button",
                                             "spr_more_shop_button_off",
                                             "spr_shop_Back_button"};
        long list_over_frame = 0;
        // Starts after the band, since whatever was drawn before it lies underneath. Only a later
        // blit can show in front.
        for (auto b = header + 1; b != all.end(); ++b) {
            if (!meets(*b, 0, 0, 480, band_bottom)) continue;
            bool of_frame = std::any_of(frame.begin(), frame.end(), [&](const std::string& s) {
                // A name in the list may have no sprite in the game; it is skipped before its
                // images are compared.
                return w.engine().sprite(s) != no_sprite && image_of_blit(w, *b, s) >= 0;
            });
            list_over_frame += !of_frame;
        }
        EXPECT_EQ(list_over_frame, 0) << "the list drew over the frame";
    }
}

// The NEW tabs over the last six rows of the item list keep clear of those
// rows' names, with a visible gap.
TEST(ShopItems, TheNewTabsKeepClearOfTheNames) {
    FrontEndWorld w("shop_items_screen");
    // The tabs lie on rows 14 to 19, far below the first view.
    see_whole_list(w);
    w.run(2);
    const AtlasPixels& atlas = AtlasPixels::built();
    std::vector<Blit> tabs = blits_of(w, "spr_items_shop_tabs");
    ASSERT_EQ(tabs.size(), 6u);
    std::vector<Blit> glyphs = glyphs_of(w, w.globals().Txt_font);
    for (size_t j = 0; j < tabs.size(); ++j) {
        auto tab = atlas.ink(tabs[j]);
        ASSERT_TRUE(tab);
        // The name of row 14 + j: the text-font glyphs on the line just below the tab.
        std::vector<Blit> name;
        // Rows are 122 apart, so a reach of 60 below the tab's top takes in its own row's name and
        // not the next one.
        for (const Blit& g : glyphs)
            if (g.dst_y > tabs[j].dst_y && g.dst_y < tabs[j].dst_y + 60) name.push_back(g);
        auto ink = atlas.ink(name);
        ASSERT_TRUE(ink) << "no name under tab " << j;
        // The largest of the four signed distances is the clear space between the two boxes, and
        // it is negative when they overlap. If the tab's ink ends at 160 and the name's begins at
        // 165, the gap is 5, even when both lie at the same height.
        const double gap =
            std::max({tab->left - ink->right, ink->left - tab->right, tab->top - ink->bottom, ink->top - tab->bottom});
        EXPECT_GE(gap, 2) << "tab " << j << " touches its row's name";
    }
}

}  // namespace
}  // namespace qv::test
