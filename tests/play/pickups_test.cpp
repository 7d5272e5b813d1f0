// Pickups: what the coin and the jewels pay and how they throw the fruit, the
// boost and jetpack effects collecting them, the shield passing over them,
// and the sparkle and pop-up they leave.
#include <gtest/gtest.h>

#include <algorithm>

#include "run_objects_support.hpp"

namespace qv::test {
namespace {

constexpr double fruit_x = 240, fruit_y = 5000;
constexpr double falling = 25;  // the fruit's speed as it meets the pickup

// A fruit falling at 25 pixels a frame through empty air, gravity off so its
// speed reads plainly; no camera follower, so nothing is culled or frozen.
struct FallingFruit {
    FallingFruit() : w(play_room({{"o_char", fruit_x, fruit_y}})) {
        w.fruit().grav = 0;
        w.fruit().vspd = falling;
        // A non-zero start shows that collected coins are added to this total and do not replace
        // it.
        w.globals().Coins_player = 7;
    }
    // Where the fruit stands when its touches are handled in the next frame.
    double next_y() { return w.fruit().y + w.fruit().vspd; }
    GameWorld w;
};

// A coin throws the fruit with the fruit's own jump speed, hence the second coin case with 22,
// while each jewel has a fixed throw of 50 or 70. Jewels also leave a boost effect; coins do not.
TEST(Pickups, TouchedByTheFruitEachPaysItsCoinsScoreAndThrow) {
    struct Case {
        const char* type;
        double jump;  // the fruit's bounce speed
        double coins;
        double score;
        double lift;
        int boosts;
        const char* popup;
        const char* text;
    };
    const Case cases[] = {
        {"obj_coin", 30, 1, 10, -30, 0, "obj_10_point_extra", ";10"},
        {"obj_coin", 22, 1, 10, -22, 0, "obj_10_point_extra", ";10"},  // the fruit's own jump, whatever it is
        {"obj_yellow_jewel", 30, 10, 500, -50, 1, "obj_500_point_extra", ";500"},
        {"obj_red_jewel", 30, 25, 2500, -70, 1, "obj_2500_point_extra", ";2500"},
        {"obj_blue_jewel", 30, 50, 5000, -70, 1, "obj_5000_point_extra", ";5000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        FallingFruit f;
        f.w.fruit().jump = c.jump;
        // The pickup stands 10 pixels right of and above the fruit's next position, (250, 5015)
        // against (240, 5025). That is close enough to touch, yet it keeps the places of the
        // sparkle and pop-up distinct from that of the boost.
        double px = fruit_x + 10, py = f.next_y() - 10;
        f.w.engine().create(c.type, px, py);
        f.w.run();

        EXPECT_EQ(count(f.w, c.type), 0) << "collected";
        EXPECT_EQ(f.w.globals().coins, c.coins);
        // Two counters rise together: `coins` starts at 0 and this one at 7, so a blue jewel
        // leaves them at 50 and 57.
        EXPECT_EQ(f.w.globals().Coins_player, 7 + c.coins);
        EXPECT_EQ(f.w.globals().score_player, c.score);
        // The throw replaces the speed. Added to the fall of 25, a coin's -30 would give -5.
        EXPECT_EQ(f.w.fruit().vspd, c.lift) << "at once, whatever the fruit's speed was";
        EXPECT_EQ(f.w.fruit().happy_face, 1);
        EXPECT_EQ(count(f.w, "obj_boost_effect"), c.boosts);
        EXPECT_EQ(f.w.sounds_played("sound_coins"), 1);
        ASSERT_EQ(count(f.w, "obj_brillo_items"), 1);
        ASSERT_EQ(count(f.w, c.popup), 1);
        Instance* sparkle = f.w.first("obj_brillo_items");
        Instance* popup = f.w.first(c.popup);
        EXPECT_EQ(sparkle->x, px);
        EXPECT_EQ(sparkle->y, py);
        EXPECT_EQ(popup->x, px) << "the pop-up stands where the pickup was";
        EXPECT_EQ(popup->y, py);
        if (c.boosts) {
            Instance* boost = f.w.first("obj_boost_effect");
            EXPECT_EQ(boost->x, fruit_x) << "the boost starts at the fruit";
            // The fruit moves before its touches are handled, so its y after the frame is still
            // the y at which the boost was made; the throw first moves it in the next frame.
            EXPECT_EQ(boost->y, f.w.fruit().y);
        }

        // The next frame draws the pop-up's text, a plus sign and the number.
        f.w.run();
        std::vector<DrawnText> texts = number_texts(f.w);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(popup->x, px) << "pop-ups do not move";
    }
}

// Only the red and blue jewels draw the sparkle over themselves; the yellow one shares their image
// speed but has no overlay, like the coin.
TEST(Pickups, JewelsGlitterWithTheSparkleInStepWithTheirOwnImage) {
    struct Case {
        const char* type;
        double image_speed;
        bool overlay;
    };
    const Case cases[] = {{"obj_coin", 1, false},
                          {"obj_yellow_jewel", 0.3, false},
                          {"obj_red_jewel", 0.3, true},
                          {"obj_blue_jewel", 0.3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GameWorld w(play_room({}));
        Instance* p = w.engine().create(c.type, 200, 300);
        EXPECT_EQ(p->image_speed, c.image_speed);
        // At 0.3 images a frame, seven frames advance the index by about 2, so the comparison
        // covers changes of image and not just the first one.
        for (int f = 0; f < 7; ++f) {
            w.run();
            std::vector<Blit> sparkles = blits_of(w, "spr_brillo_items");
            ASSERT_EQ(sparkles.size(), c.overlay ? 1u : 0u);
            if (!c.overlay) continue;
            const Sprite& s = w.engine().sprites().get(w.engine().sprite("spr_brillo_items"));
            // The sparkle takes its image from the jewel's index, cut to a whole number and
            // wrapped to the sparkle's own image count, as the two sprites need not have equally
            // many images.
            EXPECT_EQ(image_of_blit(w, sparkles[0], "spr_brillo_items"),
                      static_cast<int>(p->image_index) % s.image_count());
            EXPECT_EQ(sparkles[0].dst_x, 200 + 10 - s.origin_x) << "drawn at (x + 10, y + 3)";
            EXPECT_EQ(sparkles[0].dst_y, 300 + 3 - s.origin_y);
        }
    }
}

// The coin lies where both the falling fruit and the boost effect reach it. Paid twice it would
// give 2 coins and 20 points; taken by the effect alone it would leave the fruit's speed at 25. A
// speed of -30 is the sign that the fruit collected it.
TEST(Pickups, APickupReachedByTheFruitAndAnEffectInOneFrameGoesToTheFruitOnce) {
    FallingFruit f;
    f.w.engine().create("obj_boost_effect", fruit_x, fruit_y);
    f.w.engine().create("obj_coin", fruit_x, f.next_y());
    f.w.run();
    EXPECT_EQ(f.w.globals().coins, 1);
    EXPECT_EQ(f.w.globals().score_player, 10);
    EXPECT_EQ(f.w.sounds_played("sound_coins"), 1);
    EXPECT_EQ(f.w.fruit().vspd, -30) << "the fruit's throw";
}

// Coins stacked just beside the fruit's climb: inside the jetpack effect's
// area, outside the fruit's.
TEST(Pickups, AJetpackSweepingACoinColumnPaysEveryCoinAndKeepsTheClimb) {
    GameWorld w(play_room({{"o_char", fruit_x, fruit_y}}));
    OChar& fruit = w.fruit();
    fruit.jetpack_ready = 1;  // as the jetpack button leaves it
    Instance* effect = w.engine().create("obj_jet_pack_boost_effect", fruit_x, fruit_y);
    // Both boxes are measured while fruit and effect share one position, before a frame moves
    // either.
    Box fruit_box = w.engine().box(fruit), effect_box = w.engine().box(*effect);
    ASSERT_TRUE(effect_box.left <= fruit_box.left && effect_box.right >= fruit_box.right &&
                effect_box.top <= fruit_box.top && effect_box.bottom >= fruit_box.bottom)
        << "the effect's area encloses the fruit's";
    constexpr int coins = 8;
    std::vector<Instance*> column;
    // The coins stand 100 to 800 pixels above the fruit, and the 14 frames of climbing below cover
    // 980 pixels, so the sweep passes the whole column.
    for (int k = 1; k <= coins; ++k) column.push_back(w.engine().create("obj_coin", fruit_x, fruit_y - 100 * k));
    // This is the distance from a coin's x to the left edge of its box. It is the same for the
    // whole column, since the coins are alike and share one x here.
    double coin_left = w.engine().box(*column[0]).left - fruit_x;
    ASSERT_LT(fruit_box.right, effect_box.right) << "room for a coin beside the fruit";
    // A coin that reached into the fruit's box would be collected by the fruit and throw it, which
    // would break the steady -70 checked below.
    for (Instance* c : column) c->x = fruit_box.right - coin_left;  // its box starts where the fruit's ends

    w.run();  // the jetpack's first step sets the climb speed
    bool happy = false;
    for (int f = 0; f < 14; ++f) {
        double y0 = fruit.y;
        w.run();
        EXPECT_EQ(fruit.y, y0 - 70) << "frame " << f;
        EXPECT_EQ(fruit.vspd, -70) << "no coin changed the fruit's speed, frame " << f;
        // The face need not show in every frame, so one sighting during the climb is enough.
        happy |= fruit.happy_face == 1;
    }
    EXPECT_EQ(count(w, "obj_coin"), 0);
    EXPECT_EQ(w.globals().coins, coins);
    EXPECT_EQ(w.globals().score_player, 10 * coins);
    EXPECT_EQ(w.sounds_played("sound_coins"), coins);
    EXPECT_TRUE(happy) << "the sweep shows the happy face";
}

// The shield's area reaches the jewel but does not collect it, unlike the boost and jetpack
// effects. The jewel pays only once the fruit's own box arrives.
TEST(Pickups, TheShieldPassesOverAJewelUntilTheFruitTouchesIt) {
    GameWorld w(play_room({{"o_char", fruit_x, fruit_y}}));
    OChar& fruit = w.fruit();
    fruit.grav = 0;
    Instance* shield = w.engine().create("obj_power_shield_effect", fruit_x, fruit_y);
    // A jewel just above the fruit's area, inside the shield's.
    Instance* jewel = w.engine().create("obj_blue_jewel", fruit_x, fruit_y);
    Box jb = w.engine().box(*jewel);
    // Solved from the jewel's box so that its bottom edge ends one pixel above the fruit's top,
    // whatever the position of its origin.
    jewel->y = w.engine().box(fruit).top - (jb.bottom - jewel->y) - 1;
    w.run(5);
    // Without this overlap the zero counts below would prove nothing, as the shield might simply
    // have missed the jewel.
    ASSERT_TRUE(w.engine().box(*shield).overlaps(w.engine().box(*jewel)));
    EXPECT_EQ(count(w, "obj_blue_jewel"), 1);
    EXPECT_EQ(w.globals().coins, 0);
    EXPECT_EQ(w.sounds_played("sound_coins"), 0);

    // Four pixels upwards close the gap of one and bring the boxes 3 pixels into each other.
    fruit.vspd = -4;  // the fruit itself reaches it
    w.run();
    EXPECT_EQ(count(w, "obj_blue_jewel"), 0);
    EXPECT_EQ(w.globals().coins, 50);
}

// Payments add up: coin and blue jewel give 1 + 50 coins and 10 + 5000 points. Throws do not; the
// later one overwrites the earlier. The last two cases use the same pair in both orders and end at
// -70 and -50, so it is the order that decides and not the stronger throw.
TEST(Pickups, TwoTouchedInOneFrameBothPayAndTheLastHandledThrowStands) {
    struct Case {
        const char* first;
        const char* second;
        double coins;
        double score;
        double lift;
        int boosts;
    };
    const Case cases[] = {
        {"obj_coin", "obj_blue_jewel", 51, 5010, -70, 1},
        {"obj_yellow_jewel", "obj_red_jewel", 35, 3000, -70, 2},
        {"obj_red_jewel", "obj_yellow_jewel", 35, 3000, -50, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        FallingFruit f;
        // Eight pixels to either side of the fruit's next position keeps both pickups within its
        // reach in the same frame. The order of creation sets which is handled last.
        f.w.engine().create(c.first, fruit_x - 8, f.next_y());
        f.w.engine().create(c.second, fruit_x + 8, f.next_y());
        f.w.run();
        EXPECT_EQ(f.w.globals().coins, c.coins);
        EXPECT_EQ(f.w.globals().score_player, c.score);
        EXPECT_EQ(f.w.fruit().vspd, c.lift);
        EXPECT_EQ(count(f.w, "obj_boost_effect"), c.boosts);
        EXPECT_EQ(count(f.w, "obj_brillo_items"), 2);
        EXPECT_EQ(f.w.sounds_played("sound_coins"), 2);
    }
}

TEST(Pickups, SparklesAndPopUpsRemoveThemselves) {
    GameWorld w(play_room({}));
    // The removal is watched through handles, because a plain pointer could not be used once its
    // instance is gone. The sparkle's pointer is read only before the first frame.
    Handle popup = w.engine().create("obj_10_point_extra", 100, 100)->handle();
    Instance* sparkle = w.engine().create("obj_brillo_items", 100, 100);
    const Sprite& s = w.engine().sprites().get(sparkle->sprite_index);
    // Images divided by images per frame gives the length of one pass; six images, for example,
    // would last 20 frames. The result need not be whole, hence the tolerance of 1 below.
    double sparkle_frames = s.image_count() / 0.3;
    Handle sparkle_handle = sparkle->handle();
    int popup_gone = -1, sparkle_gone = -1;
    for (int f = 1; f <= 40; ++f) {
        w.run();
        // Only the first frame in which the handle finds nothing is kept. A pop-up that outlived
        // the 40 frames would leave -1 and fail the check.
        if (popup_gone < 0 && !w.engine().get(popup)) popup_gone = f;
        if (sparkle_gone < 0 && !w.engine().get(sparkle_handle)) sparkle_gone = f;
    }
    EXPECT_EQ(popup_gone, 16);
    EXPECT_NEAR(sparkle_gone, sparkle_frames, 1) << "one pass of its animation at 0.3 images a frame";
}

// What a pop-up drew in the last frame, in view pixels.
struct DrawnBox {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
};
// Every blit on the canvas counts, whatever its sprite, so this needs a room in which the pop-up
// alone is drawn. Anything else would widen the box.
DrawnBox drawn_box(GameWorld& w) {
    DrawnBox d;
    for (const Blit& b : w.canvas.blits()) {
        d.left = std::min(d.left, b.dst_x);
        d.top = std::min(d.top, b.dst_y);
        d.right = std::max(d.right, b.dst_x + b.dst_w);
        d.bottom = std::max(d.bottom, b.dst_y + b.dst_h);
    }
    return d;
}

// Near a side or the bottom (a pop-up the climb leaves behind) the text is
// pushed back inside the screen, whole.
TEST(Pickups, PopUpsStayReadableInsideTheScreen) {
    struct Case {
        const char* type;
        double x, view_y;  // view_y: below the view's top
    };
    // The screen is 480 by 854. The cases lie close to the right, left, bottom and top edges, with
    // one in the bottom right corner that needs pushing both ways and one in the middle that needs
    // none.
    for (Case c : {Case{"obj_2500_point_extra", 470, 300}, Case{"obj_5000_point_extra", 479, 300},
                   Case{"obj_10_point_extra", 2, 300}, Case{"obj_500_point_extra", 240, 300},
                   Case{"obj_500_point_extra", 240, 850}, Case{"obj_5000_point_extra", 470, 853},
                   Case{"obj_10_point_extra", 100, 2}}) {
        GameWorld w(play_room({}));
        // The position is given within the view and turned into a room position by adding the
        // view's top, so the cases hold wherever the view starts.
        w.engine().create(c.type, c.x, w.engine().view().y + c.view_y);
        w.run();
        DrawnBox d = drawn_box(w);
        SCOPED_TRACE(::testing::Message() << c.type << " at " << c.x << ", " << c.view_y);
        EXPECT_GE(d.left, 0);
        EXPECT_LE(d.right, 480);
        EXPECT_GE(d.top, 0);
        EXPECT_LE(d.bottom, 854);
        EXPECT_GT(d.right - d.left, 40) << "every glyph drawn";
    }
}

}  // namespace
}  // namespace qv::test
