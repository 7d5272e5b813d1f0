// What the front-end screens draw, read back from the recording canvas: which
// pictures, where, in which order.
#include <gtest/gtest.h>

#include "frontend/name_entry.hpp"
#include "support/drawn_sprites.hpp"
#include "support/front_end_world.hpp"

namespace qv::test {
namespace {

// Gives the place of the sprite's first blit in drawing order, found by its source position in the
// atlas; a larger index lies on top. A sprite that was not drawn gives the size of the list and so
// ranks behind the drawn ones.
size_t index_of(FrontEndWorld& w, const std::string& sprite) {
    const auto& all = w.canvas.blits();
    std::vector<Blit> mine = blits_of(w, sprite);
    for (size_t i = 0; i < all.size(); ++i)
        if (!mine.empty() && all[i].src.x == mine[0].src.x && all[i].src.y == mine[0].src.y) return i;
    return all.size();
}

TEST(ScreenDrawing, TheKeyboardDrawsEveryKeyOnItsGridOverItsGround) {
    FrontEndWorld w("start_screen");
    // The keyboard appears in frame 50; the extra frames make sure it has been drawn.
    w.run(52);
    std::vector<Blit> keys = blits_of(w, "spr_keyboard_button");
    // The rows hold 10, 9, 8, 6 and 4 keys, 37 together.
    ASSERT_EQ(keys.size(), 37u);
    // Runs on across the rows without a reset, so the test also requires the keys to be drawn row
    // by row from left to right.
    size_t k = 0;
    for (int row = 0; row < KeyboardLayout::rows; ++row)
        for (int j = 0; j < KeyboardLayout::keyboard_width[static_cast<size_t>(row)]; ++j, ++k) {
            // The key's picture covers its tap square, 10 to the right of its place.
            EXPECT_NEAR(keys[k].dst_x, KeyboardLayout::key_x(row, j) + 10, 1e-9) << row << "," << j;
            EXPECT_NEAR(keys[k].dst_y, KeyboardLayout::key_y(row), 1e-9) << row << "," << j;
        }
    EXPECT_LT(index_of(w, "spr_keyboard_transparent"), index_of(w, "spr_keyboard_ground"));
    EXPECT_LT(index_of(w, "spr_keyboard_ground"), index_of(w, "spr_keyboard_button"));
    EXPECT_LT(index_of(w, "spr_keyboard_button"), index_of(w, "spr_keyboard_button_ok")) << "the OK button lies on top";
}

TEST(ScreenDrawing, TheGameOverScreenCentresItsNumbersOnThePanel) {
    FrontEndWorld w("main_screen");
    w.run();
    w.globals().last_score = 4321;
    // Higher than the last score, so no new highscore is celebrated and 4321 and 9000 stay
    // distinct numbers on the panel.
    w.globals().highscore_player = 9000;
    w.engine().goto_room("gameover_score_screen");
    w.run(2);
    const Sprite& digits = w.engine().sprites().get(w.engine().sprite("spr_number_font"));
    // Start values beyond the screen's coordinates, so the first matching glyph replaces all
    // three.
    double low = 1e9, high = -1e9, top = 1e9;
    int glyphs = 0;
    for (const Blit& b : w.canvas.blits()) {
        // A blit counts as a digit if its source starts inside a digit's frame on the frame's top
        // row. It need not start at the frame's left edge, because a glyph may be cut from part of
        // its frame.
        bool a_digit = false;
        for (const RectI& f : digits.frames)
            a_digit = a_digit || (b.src.y == f.y && b.src.x >= f.x && b.src.x < f.x + f.w);
        if (!a_digit) continue;
        if (b.dst_y + b.dst_h / 2 < 180 || b.dst_y + b.dst_h / 2 > 225) continue;  // the last score's row
        low = std::min(low, b.dst_x);
        high = std::max(high, b.dst_x + b.dst_w);
        top = std::min(top, b.dst_y);
        ++glyphs;
    }
    EXPECT_EQ(glyphs, 4) << "4321";
    // Averages the outer edges of the whole number: glyphs reaching from 150 to 246 would give
    // 198. The tolerance of 3 leaves room for uneven margins around the digits.
    EXPECT_NEAR((low + high) / 2, 198, 3) << "centred on x 198";
    EXPECT_NEAR(top + digits.height / 2.0, 203, 1) << "centred on y 203";
    // The cast drops the decimals that to_string writes for a double, so skin 3 gives
    // spr_background_3_1.
    std::string backdrop = "spr_background_" + std::to_string(static_cast<int>(w.globals().game_worlds_skin)) + "_1";
    ASSERT_EQ(blits_of(w, backdrop).size(), 1u);
    EXPECT_LT(index_of(w, backdrop), index_of(w, "spr_game_over_score")) << "the panel over the world's backdrop";
}

TEST(ScreenDrawing, TheTitleDrawsItsPictureThenThePurse) {
    FrontEndWorld w("main_screen");
    w.run();
    std::vector<Blit> title = blits_of(w, "spr_main_game_tittle_screen_text");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].dst_x, 0);
    EXPECT_EQ(title[0].dst_y, 0);
    std::vector<Blit> coin = blits_of(w, "spr_coin_hud");
    ASSERT_EQ(coin.size(), 1u);
    EXPECT_EQ(coin[0].dst_y, 30);
    // Together with the next check this fixes the order from back to front: title picture, purse,
    // banner.
    EXPECT_LT(index_of(w, "spr_main_game_tittle_screen_text"), index_of(w, "spr_coin_hud"));
    EXPECT_LT(index_of(w, "spr_coin_hud"), index_of(w, "spr_vantorel_ads")) << "the banner lies over the title";
}

}  // namespace
}  // namespace qv::test
