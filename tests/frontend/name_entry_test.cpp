// The first-run check and the name entry of the start room.
#include <gtest/gtest.h>

#include <cstring>

#include "core/keys.hpp"
#include "frontend/name_entry.hpp"
#include "platform/temp_dir.hpp"
#include "state/master_game_globals.hpp"
#include "support/atlas_ink.hpp"
#include "support/drawn_sprites.hpp"
#include "support/front_end_world.hpp"

namespace qv::test {
namespace {

using Layout = KeyboardLayout;

void returning_player(const std::filesystem::path& data) {
    qv::testing::write_bytes(data / "QV.dat", "[save]\nnewgame=1\npname=ANNA7\n");
}

// A fresh launch that has just shown the keyboard.
struct NewPlayer : ::testing::Test {
    FrontEndWorld w{"start_screen"};
    void SetUp() override {
        w.run(50);
        ASSERT_EQ(w.count("obj_keyboard"), 1);
    }
    // Taps the centre of key j of row i.
    void key(int row, int j) {
        w.tap(Layout::key_x(row, j) + 10 + 22, Layout::key_y(row) + 22);
        w.run();
    }
    void letters(const std::string& text) {
        for (char c : text) {
            for (int r = 0; r < Layout::rows; ++r)
                if (const char* at = std::strchr(Layout::keyboard[static_cast<size_t>(r)], c)) {
                    key(r, static_cast<int>(at - Layout::keyboard[static_cast<size_t>(r)]));
                    break;
                }
        }
    }
    const std::string& name() { return w.globals().player_name; }
};

TEST(NameEntry, AReturningPlayerPassesToTheLoadingScreenAfterFiftyFrames) {
    FrontEndWorld w("start_screen", 1, returning_player);
    w.run(49);
    EXPECT_EQ(w.room(), "start_screen");
    EXPECT_EQ(w.count("obj_keyboard"), 0);
    w.run();  // the 50th frame asks for the loading screen, which opens at its end
    EXPECT_EQ(w.room(), "loading_screen");
    w.run_until_room("main_screen");
    EXPECT_EQ(w.first_as<MasterGameGlobals>("obj_Master_game_globals")->player_name, "ANNA7");
    EXPECT_EQ(w.ads.calls, std::vector<std::string>{"preload main_menu"});
}

TEST(NameEntry, AFirstLaunchShowsTheKeyboardAfterFiftyFrames) {
    FrontEndWorld w("start_screen");
    w.run(49);
    EXPECT_EQ(w.count("obj_keyboard"), 0);
    w.run();
    EXPECT_EQ(w.count("obj_keyboard"), 1);
    EXPECT_EQ(w.count("obj_keyboard_button_ok"), 1);
    EXPECT_EQ(w.count("obj_loading_game_new_player"), 0);
    w.run(200);
    EXPECT_EQ(w.room(), "start_screen");
}

TEST_F(NewPlayer, KeyGeometryDecidesWhichKeyATapTypes) {
    struct Case {
        const char* what;
        int row, key;
        double dx, dy;  // from the key's position
        const char* typed;
    };
    const Case cases[] = {
        {"inside the key's square", 0, 1, 30, 20, "W"},
        {"less than 5.6 right of a key types the key to its left", 0, 1, 5, 20, "Q"},
        {"the first key of a row has no key to its left", 1, 0, 5, 20, ""},
        {"5.6 to 10 right of a key is a gap", 0, 1, 7, 20, ""},
        {"44 to 54 right of a key is still that key", 0, 1, 50, 20, "W"},
        {"between two rows", 0, 1, 30, 46, ""},
        {"the last row", 4, 3, 30, 20, "9"},
    };
    for (const Case& c : cases) {
        w.globals().player_name.clear();
        w.tap(Layout::key_x(c.row, c.key) + c.dx, Layout::key_y(c.row) + c.dy);
        w.run();
        EXPECT_EQ(name(), c.typed) << c.what;
    }
}

// The keys where the rules put them, written out as the rules state them (not
// computed with the layout under test): rows at y 528, 576.4, 624.8, 673.2 and
// 721.6, their first keys at x 0, 39.6, 79.2, 118.8 and 158.4, a pitch of
// 48.4; each key's 44 x 44 tap square 10 to the right of its place. A tap
// just inside each corner of every square types that key.
TEST_F(NewPlayer, EveryKeyTypesFromEachCornerOfItsSquareAsTheRulesPlaceIt) {
    constexpr double row_y[] = {528, 576.4, 624.8, 673.2, 721.6};
    constexpr double first_x[] = {0, 39.6, 79.2, 118.8, 158.4};
    const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM<", "012345", "6789"};
    constexpr double in = 0.01;
    for (int r = 0; r < 5; ++r)
        for (int j = 0; rows[r][j] != '\0'; ++j) {
            if (rows[r][j] == '<') continue;  // deletes, typing nothing
            const double left = first_x[r] + 48.4 * j + 10, top = row_y[r];
            for (auto [dx, dy] : {std::pair{in, in}, {44 - in, in}, {in, 44 - in}, {44 - in, 44 - in}}) {
                w.globals().player_name.clear();
                w.tap(left + dx, top + dy);
                w.run();
                EXPECT_EQ(name(), std::string(1, rows[r][j]))
                    << "row " << r << " key " << j << " +" << dx << ",+" << dy;
            }
        }
}

// The square's far edges are outside it: x from 10 to 54 and y from 528 to
// 572 for Q, whose place (0, 528) is exact in binary, with 54 and 572 left out.
TEST_F(NewPlayer, TheTapSquaresFarEdgesAreOutsideIt) {
    struct Case {
        double x, y;
        const char* typed;
    };
    for (Case c : {Case{10, 528, "Q"}, Case{53.999, 571.999, "Q"}, Case{54, 540, ""}, Case{30, 572, ""},
                   Case{9.999, 540, ""}, Case{30, 527.999, ""}}) {
        w.globals().player_name.clear();
        w.tap(c.x, c.y);
        w.run();
        EXPECT_EQ(name(), c.typed) << c.x << ", " << c.y;
    }
}

TEST_F(NewPlayer, TheBackKeyDeletesAndTheNameKeepsTenCharacters) {
    letters("QWE<");
    EXPECT_EQ(name(), "QW");
    letters("<<<");
    EXPECT_EQ(name(), "");
    letters("ABCDEFGHIJK");
    EXPECT_EQ(name(), "ABCDEFGHIJ");
    letters("<");
    EXPECT_EQ(name(), "ABCDEFGHI");
}

TEST_F(NewPlayer, AnEmptyNameCannotBeConfirmed) {
    w.tap_on("obj_keyboard_button_ok");
    w.run(30);
    EXPECT_EQ(w.count("obj_keyboard"), 1);
    EXPECT_EQ(w.globals().check_new_game, 0);
    EXPECT_EQ(w.saved("newgame"), "");
}

TEST_F(NewPlayer, ConfirmingSavesTheNameAndReachesTheLoadingScreenSixtyFiveFramesLater) {
    letters("ANNA7");
    w.tap_on("obj_keyboard_button_ok");
    w.run();  // the confirming tap's frame
    EXPECT_EQ(w.globals().check_new_game, 1);
    w.run(11);
    EXPECT_EQ(w.saved("pname"), "");
    w.run();  // 12 frames after the tap: saved
    EXPECT_EQ(w.saved("newgame"), "1");
    EXPECT_EQ(w.saved("pname"), "ANNA7");
    EXPECT_EQ(w.ads.calls.back(), "disable 0");
    w.run(3);
    EXPECT_EQ(w.count("obj_keyboard"), 0);
    EXPECT_EQ(w.count("obj_loading_game_new_player"), 1);
    w.run(49);
    EXPECT_EQ(w.room(), "start_screen");
    w.run();  // 65 frames after the tap the check asks for the loading screen
    EXPECT_EQ(w.room(), "loading_screen");
    w.run_until_room("main_screen");
    EXPECT_EQ(w.first_as<MasterGameGlobals>("obj_Master_game_globals")->player_name, "ANNA7");
}

TEST_F(NewPlayer, TypingAfterTheConfirmingTapChangesWhatIsSaved) {
    letters("AB");
    w.tap_on("obj_keyboard_button_ok");
    w.run();
    letters("C<<<");  // the name ends empty: only the confirming tap tested it
    w.run(20);
    EXPECT_EQ(w.saved("newgame"), "1");
    EXPECT_EQ(w.saved("pname"), "");
}

TEST_F(NewPlayer, ThePhysicalKeyboardTypesDeletesAndConfirms) {
    for (int k : {int{'B'}, int{'O'}, int{'B'}, int{'2'}, key_back, int{'3'}}) {
        w.press_key(k);
        w.run(2);
    }
    EXPECT_EQ(name(), "BOB3");
    w.press_key(key_enter);
    w.run(20);
    EXPECT_EQ(w.saved("pname"), "BOB3");
}

// Every key is drawn inside the keyboard's plate with its label (the delete
// key's symbol) in its middle, and inside its own tap square, so a tap on a
// drawn key types that key.
TEST_F(NewPlayer, KeyLabelsSitInTheMiddleOfKeysThatLieOnThePlate) {
    w.run();
    const AtlasPixels& atlas = AtlasPixels::built();
    const Engine& e = w.engine();
    const std::string font = e.sprites().get(e.font(w.globals().keyboard_text).strip).name;
    std::vector<Blit> plate = blits_of(w, "spr_keyboard_ground");
    ASSERT_EQ(plate.size(), 1u);
    auto panel = atlas.ink(plate[0], 255);
    ASSERT_TRUE(panel);
    const std::vector<Blit>& all = w.canvas.blits();
    int keys = 0, backspaces = 0;
    for (size_t k = 0; k + 1 < all.size(); ++k) {
        if (image_of_blit(w, all[k], "spr_keyboard_button") < 0) continue;
        const int row = keys < 10 ? 0 : keys < 19 ? 1 : keys < 27 ? 2 : keys < 33 ? 3 : 4;
        const int first = row == 0 ? 0 : row == 1 ? 10 : row == 2 ? 19 : row == 3 ? 27 : 33;
        const double square_x = Layout::key_x(row, keys - first) + 10, square_y = Layout::key_y(row);
        ++keys;
        SCOPED_TRACE(::testing::Message() << "key " << keys << " (row " << row << ")");
        auto key = atlas.ink(all[k]);
        ASSERT_TRUE(key);
        EXPECT_GE(key->left, panel->left);
        EXPECT_LE(key->right, panel->right);
        EXPECT_GE(key->top, panel->top);
        EXPECT_LE(key->bottom, panel->bottom);
        EXPECT_GE(key->left, square_x);
        EXPECT_LE(key->right, square_x + Layout::key_square);
        EXPECT_GE(key->top, square_y);
        EXPECT_LE(key->bottom, square_y + Layout::key_square);
        const Blit& label_blit = all[k + 1];
        const bool glyph = image_of_blit(w, label_blit, font) >= 0;
        const bool backspace = image_of_blit(w, label_blit, "spr_keyboard_backspace") >= 0;
        ASSERT_TRUE(glyph || backspace) << "no label drawn right after the key";
        backspaces += backspace;
        auto label = atlas.ink(label_blit);
        ASSERT_TRUE(label);
        EXPECT_NEAR(label->centre_x(), key->centre_x(), 2);
        EXPECT_NEAR(label->centre_y(), key->centre_y(), 2);
    }
    EXPECT_EQ(keys, 37);
    EXPECT_EQ(backspaces, 1) << "the delete key shows its symbol";
}

}  // namespace
}  // namespace qv::test
