// Buying and choosing in the shop screens: the purchase rule, the choice
// rule, the price tags and the buttons' looks, through taps on the real screens.
#include <gtest/gtest.h>

#include "shop/catalogue.hpp"
#include "shop_fixture.hpp"

namespace qv::test {
namespace {

// Each coin sprite drawn is one price tag, so counting them counts the rows still for sale. The
// item list has 20 rows and its "normal" row has no price, which leaves 19 tags.
TEST(ShopCatalogue, ANewProfileOwnsAndWearsTheAppleAndShowsEveryOtherPrice) {
    struct Case {
        const char* room;
        const char* chosen_look;  // drawn once, by the apple's or the "normal" row's button
        size_t price_tags;
    };
    for (Case c : {Case{"shop_characters_screen", "spr_selected_button", 6},
                   Case{"shop_items_screen", "spr_selected_button", 19}, Case{"more_items_screen", nullptr, 2}}) {
        SCOPED_TRACE(c.room);
        FrontEndWorld w(c.room);
        // Needed for the count: rows outside the view are not drawn, and the item list's first
        // view holds only six.
        see_whole_list(w);
        w.run(2);
        EXPECT_EQ(w.globals().fruit_character_skin, 1);
        EXPECT_EQ(drawn_at(w, "spr_coin_normal").size(), c.price_tags);
        // A null look marks the boosters' screen, where nothing is chosen.
        if (c.chosen_look) {
            EXPECT_EQ(blits_of(w, c.chosen_look).size(), 1u);
        }
        EXPECT_TRUE(blits_of(w, "spr_selected_item_glasses_button").empty());
        EXPECT_TRUE(blits_of(w, "spr_selected_item_hat_button").empty());
    }
}

TEST(ShopPurchase, TheBalanceMustCoverThePriceAndThePurchaseShowsInTheFrameItIsPaid) {
    struct Case {
        const char* room;
        const char* buy;
        const char* select;  // null: a booster, whose button goes
        double price;
        // A pointer to member lets one loop read a different owned flag for each case.
        double GameGlobals::*owned;
    };
    for (Case c : {Case{"shop_characters_screen", "obj_buy_lemon_button", "obj_select_lemon_button", 500,
                        &GameGlobals::lemon_obtained},
                   Case{"shop_items_screen", "obj_buy_item2_cowboy_hat_button", "obj_select_item2_cowboy_hat_button",
                        1000, &GameGlobals::item2_cowboy_hat_obtained},
                   Case{"more_items_screen", "obj_buy_shield_button", nullptr, 4000, &GameGlobals::shield_obtained}}) {
        // For the lemon at 500 the purse holds 499 in the first pass and 500 in the second, so the
        // rule is tested on both sides of its limit.
        for (double short_by : {1.0, 0.0}) {
            SCOPED_TRACE(std::string(c.buy) + (short_by > 0 ? " one coin short" : " just affordable"));
            FrontEndWorld w(c.room);
            see_whole_list(w);
            open_shop(w, c.price - short_by);
            // Counted from the frame open_shop ran, before the tap, so that the purchase can be
            // seen as exactly one tag fewer.
            const size_t tags = drawn_at(w, "spr_coin_normal").size();
            w.tap_on(c.buy);
            w.run(12);  // the tap's frame and 11 more: nothing is paid yet
            EXPECT_EQ(w.globals().Coins_player, c.price - short_by);
            // The 13th frame after the tap is the one that settles the purchase, either way.
            w.run();
            if (short_by > 0) {
                // Waits well past the delay to show that a refused purchase is not paid later
                // either, and that the buy button stays.
                w.run(20);
                EXPECT_EQ(w.globals().Coins_player, c.price - 1);
                EXPECT_EQ(w.globals().*c.owned, 0);
                EXPECT_EQ(w.count(c.buy), 1);
                continue;
            }
            // Paid, owned, the tag gone and the button changed, all in this frame.
            EXPECT_EQ(w.globals().Coins_player, 0);
            EXPECT_EQ(w.globals().*c.owned, 1);
            EXPECT_EQ(drawn_at(w, "spr_coin_normal").size(), tags - 1);
            EXPECT_EQ(w.count(c.buy), 0);
            if (c.select) {
                EXPECT_EQ(w.count(c.select), 1);
                // Bought, not chosen: its select button shows the plain look.
                EXPECT_EQ(blits_of(w, "spr_selected_item_hat_button").size(), 0u);
            }
        }
    }
}

// Each button runs its own delay. The strawberry's ends on frame 13 after its tap; the lemon,
// tapped 5 frames later, ends on frame 18, so the second tap doesn't cancel the first.
TEST(ShopPurchase, TwoPurchasesWithinTheDelayBothCompleteAndTheDebtIsCleared) {
    FrontEndWorld w("shop_characters_screen");
    open_shop(w, 1200);
    w.tap_on("obj_buy_Strawberry_button");
    w.run(5);
    w.tap_on("obj_buy_lemon_button");
    w.run(13);
    EXPECT_EQ(w.globals().strawberry_obtained, 1);
    EXPECT_EQ(w.globals().lemon_obtained, 1);
    // The purse is read one frame after the second purchase, by which time the debt has become 0.
    w.run();
    EXPECT_EQ(w.globals().Coins_player, 0);
}

// The second tap comes 6 frames after the first, so 12 more make 18 since the first tap, past the
// 13 it would have needed alone, and still nothing is paid. The purchase falls on frame 19, and
// 1000 less one price of 500 leaves 500.
TEST(ShopPurchase, TheSameButtonTwiceWithinTheDelayBuysOnce) {
    FrontEndWorld w("shop_characters_screen");
    open_shop(w, 1000);
    w.tap_on("obj_buy_lemon_button");
    w.run(6);
    w.tap_on("obj_buy_lemon_button");
    w.run(12);
    EXPECT_EQ(w.globals().Coins_player, 1000) << "the second tap restarts the delay";
    w.run(10);
    EXPECT_EQ(w.globals().Coins_player, 500);
    EXPECT_EQ(w.globals().lemon_obtained, 1);
}

TEST(ShopChoice, ChoosingInOneSlotKeepsTheOtherAndNormalTakesBothOff) {
    FrontEndWorld w("shop_items_screen");
    w.run();
    GameGlobals& g = w.globals();
    g.item1_red_glasses_obtained = 1;
    g.item2_cowboy_hat_obtained = 1;
    g.item2_chinese_hat_obtained = 1;
    // The owned flags were set after the room was built with its buy buttons. Entering it again
    // builds the select buttons that the steps below tap.
    w.engine().goto_room("shop_items_screen");
    w.run(2);
    struct Step {
        const char* tap;
        double red, cowboy, chinese, none;
        size_t glasses_looks, hat_looks, normal_looks;
    };
    // The steps build on each other and must keep this order: red glasses, then the cowboy hat
    // beside them, then the chinese hat in place of the cowboy hat, then nothing in either slot.
    for (Step s : {Step{"obj_select_item1_red_glasses_button", 1, 0, 0, 0, 1, 0, 0},
                   Step{"obj_select_item2_cowboy_hat_button", 1, 1, 0, 0, 1, 1, 0},
                   Step{"obj_select_item2_chinese_hat_button", 1, 0, 1, 0, 1, 1, 0},
                   Step{"obj_select_no_items_button", 0, 0, 0, 1, 0, 0, 1}}) {
        SCOPED_TRACE(s.tap);
        w.tap_on(s.tap);
        // A choice takes the same 13 frames as a purchase, and its button's look changes in that
        // last frame.
        w.run(13);
        EXPECT_EQ(g.item1_red_glasses_select, s.red);
        EXPECT_EQ(g.item2_cowboy_hat_select, s.cowboy);
        EXPECT_EQ(g.item2_chinese_hat_select, s.chinese);
        EXPECT_EQ(g.item_no_select, s.none);
        EXPECT_EQ(blits_of(w, "spr_selected_item_glasses_button").size(), s.glasses_looks);
        EXPECT_EQ(blits_of(w, "spr_selected_item_hat_button").size(), s.hat_looks);
        EXPECT_EQ(blits_of(w, "spr_selected_button").size(), s.normal_looks);
    }
}

TEST(ShopChoice, TwoChosenFlagsInOneSlotShowTwiceUntilTheNextChoiceInThatSlot) {
    FrontEndWorld w("shop_items_screen");
    w.run();
    GameGlobals& g = w.globals();
    g.item1_eyeglass_obtained = g.item1_red_glasses_obtained = 1;
    // Sets two glasses at once, a state that tapping doesn't lead to, because a choice clears the
    // others in its slot.
    g.item1_eyeglass_select = g.item1_red_glasses_select = 1;
    g.item_no_select = 0;
    w.engine().goto_room("shop_items_screen");
    w.run(2);
    EXPECT_EQ(blits_of(w, "spr_selected_item_glasses_button").size(), 2u);
    // Taps glasses that are already chosen: the choice still clears the eyeglass, so two selected
    // looks become one.
    w.tap_on("obj_select_item1_red_glasses_button");
    w.run(13);
    EXPECT_EQ(g.item1_eyeglass_select, 0);
    EXPECT_EQ(blits_of(w, "spr_selected_item_glasses_button").size(), 1u);
}

TEST(ShopChoice, ChoosingAFruitPlaysItAndTheHigherOfTwoChosenFruitsWins) {
    FrontEndWorld w("shop_characters_screen");
    // An empty purse, since choosing an owned fruit costs nothing.
    open_shop(w, 0);
    GameGlobals& g = w.globals();
    g.pear_obtained = 1;
    w.engine().goto_room("shop_characters_screen");
    w.run(2);
    w.tap_on("obj_select_pear_button");
    w.run(13);
    EXPECT_EQ(g.apple_character_select, 0);
    EXPECT_EQ(g.pear_character_select, 1);
    EXPECT_EQ(g.fruit_character_skin, 4);
    g.watermelon_character_select = 1;  // as a hand-edited profile might hold
    // One frame without a tap is enough: the fruit played follows from the chosen flags, so with
    // pear (4) and watermelon (7) both set it becomes 7.
    w.run();
    EXPECT_EQ(g.fruit_character_skin, 7);
}

TEST(ShopBoosters, ABoughtBoosterNeverOffersItsButtonAgainAndTheNextRunHasIt) {
    FrontEndWorld w("more_items_screen");
    // Pays for the jetpack but leaves too little for the shield, which costs 4000.
    open_shop(w, 4000);
    w.tap_on("obj_buy_jetpack_button");
    w.run(13);
    EXPECT_EQ(w.count("obj_buy_jetpack_button"), 0);
    w.tap_on("obj_buy_shield_button");
    w.run(20);
    EXPECT_EQ(w.globals().shield_obtained, 0) << "the purse is empty now";
    // Builds the screen afresh from the globals, so the missing jetpack button comes from the
    // owned flag and not only from the button having been removed.
    w.engine().goto_room("more_items_screen");
    w.run(2);
    EXPECT_EQ(w.count("obj_buy_jetpack_button"), 0);
    EXPECT_EQ(w.count("obj_buy_shield_button"), 1);
    // In the run the owned booster has its button, and the one that couldn't be paid for has
    // nothing.
    w.engine().goto_room("game_world1");
    w.run(2);
    EXPECT_EQ(w.count("obj_jetpack_button"), 1);
    EXPECT_EQ(w.count("obj_power_shield"), 0);
}

}  // namespace
}  // namespace qv::test
