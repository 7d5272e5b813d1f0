// The front end's pictures: the sizes, origins and boxes the screens rely on,
// the clear areas where the game draws its own texts, the places where white
// text must stay readable, and animations that loop without a jump.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "art_fixture.hpp"

namespace art::test {

namespace {

std::vector<Contract> frontend_contracts() {
    std::vector<Contract> c = {
        {"spr_main_game_tittle_screen_text", 480, 420, 0, 0, {}, 1},
        {"spr_tap_to_start_text", 480, 110, 0, 0, {}, 4},
        {"spr_tap_to_start_collision", 480, 764, 0, -90, {0, 0, 480, 764}, 1},
        {"spr_play_button", 220, 120, 110, 60, {0, 0, 220, 120}, 1},
        {"spr_play_button_off", 220, 120, 110, 60, {0, 0, 220, 120}, 1},
        {"spr_rating_button", 90, 70, -80, 0, {0, 0, 90, 70}, 1},
        {"spr_tilt_touch_control_button", 84, 84, 42, 42, {0, 0, 84, 84}, 1},
        {"spr_touch_control_button", 84, 84, 42, 42, {0, 0, 84, 84}, 1},
        {"spr_twiter_button", 72, 72, 36, 36, {0, 0, 72, 72}, 1},
        {"spr_facebook_button", 72, 72, 36, 36, {0, 0, 72, 72}, 1},
        {"spr_send_to_twitter_score_button", 200, 64, 100, 32, {0, 0, 200, 64}, 1},
        {"spr_ad_game_Vt", 400, 520, 0, 0, {}, 1},
        {"spr_vantorel_ads", 400, 520, 0, 0, {0, 0, 400, 520}, 1},
        {"spr_ads_loading", 64, 64, 32, 32, {}, 4},
        {"spr_close_ads_vantorel_button", 64, 64, 32, 32, {0, 0, 64, 64}, 1},
        {"spr_windows_info_exit", 480, 854, 0, 0, {}, 1},
        {"spr_windows_info_ratting", 480, 854, 0, 0, {}, 1},
        {"spr_keyboard_transparent", 480, 854, 0, 0, {}, 1},
        {"spr_keybord_box_text", 480, 260, 0, 0, {}, 1},
        {"spr_keyboard_ground", 480, 300, 0, 0, {}, 1},
        {"spr_keyboard_button", 30, 44, -10, 0, {0, 0, 30, 44}, 1},
        {"spr_keyboard_button_ok", 180, 64, 90, 32, {0, 0, 180, 64}, 1},
        {"spr_loading_game_new_player", 120, 120, -180, -367, {}, 4},
        {"spr_game_over_score", 480, 380, 0, 0, {}, 1},
    };
    for (const char* tile : {"spr_shop_button", "spr_highscore_online_button", "spr_more_games_button"})
        for (const char* look : {"", "_off"})
            c.push_back({std::string(tile) + look, 140, 130, 70, 65, {0, 0, 140, 130}, 1});
    for (const char* b : {"spr_exit_game_button", "spr_back_windows_button", "spr_rating_game_button"})
        for (const char* look : {"", "_pressed"})
            c.push_back({std::string(b) + look, 154, 90, 0, 0, {0, 0, 154, 90}, 1});
    return c;
}

const SpriteArt& sprite(const SpriteList& all, const std::string& name) {
    const SpriteArt* s = find_sprite(all, name);
    if (!s) throw std::runtime_error("no sprite " + name);
    return *s;
}

struct Pixel {
    int r, g, b, a;
};

Pixel pixel_at(const Image& img, int x, int y) {
    cairo_surface_flush(img.surface());
    const unsigned char* row =
        cairo_image_surface_get_data(img.surface()) + y * cairo_image_surface_get_stride(img.surface());
    std::uint32_t px;
    std::memcpy(&px, row + x * 4, sizeof px);
    return {static_cast<int>((px >> 16) & 0xff), static_cast<int>((px >> 8) & 0xff), static_cast<int>(px & 0xff),
            static_cast<int>(px >> 24)};
}

// Summed channel difference of two images of one sprite.
long difference(const Image& a, const Image& b) {
    long d = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Pixel p = pixel_at(a, x, y), q = pixel_at(b, x, y);
            d += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
        }
    return d;
}

}  // namespace

TEST_F(AllSprites, FrontEndSpritesKeepTheirScreenNumbers) { expect_contracts(sprites(), frontend_contracts()); }

// Where the game draws the player's name, the version and the coin counter,
// or where a downloaded banner must show through, nothing may be painted.
TEST_F(AllSprites, FrontEndPicturesLeaveTheGamesAreasClear) {
    struct Clear {
        const char* name;
        int l, t, r, b;
    };
    const Clear cases[] = {
        {"spr_main_game_tittle_screen_text", 0, 0, 480, 90},
        {"spr_game_over_score", 0, 0, 480, 95},
        {"spr_vantorel_ads", 24, 70, 376, 450},  // inside the frame, below the badge
    };
    for (const Clear& c : cases) {
        const Image& img = sprite(sprites(), c.name).images[0];
        int painted = 0;
        for (int y = c.t; y < c.b; ++y)
            for (int x = c.l; x < c.r; ++x) painted += img.alpha_at(x, y) > 0;
        EXPECT_EQ(painted, 0) << c.name;
    }
}

// The game writes white text at these points; the picture under them must be
// opaque, and dark where the text has no room for more than its thin outline.
TEST_F(AllSprites, WhiteTextFallsOnOpaqueAndDarkEnoughGround) {
    struct Spot {
        const char* name;
        int x, y;
        bool dark;
    };
    const Spot cases[] = {
        {"spr_keybord_box_text", 240, 197, true},                                            // the typed name
        {"spr_keybord_box_text", 120, 197, true}, {"spr_game_over_score", 198, 203, true},   // last score
        {"spr_game_over_score", 198, 312, true},                                             // highscore
        {"spr_game_over_score", 120, 312, true},  {"spr_game_over_score", 198, 150, false},  // "last score"
        {"spr_game_over_score", 198, 260, false},  // "highscore" / "New highscore"
        {"spr_game_over_score", 100, 260, false},
    };
    for (const Spot& s : cases) {
        Pixel p = pixel_at(sprite(sprites(), s.name).images[0], s.x, s.y);
        SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(s.x) + "," + std::to_string(s.y));
        EXPECT_EQ(p.a, 255);
        if (s.dark) {
            EXPECT_LT(0.299 * p.r + 0.587 * p.g + 0.114 * p.b, 128);
        }
    }
    // The key's letter is white and sits in the middle of the cap: no pale
    // highlight may lie under it.
    const Image& key = sprite(sprites(), "spr_keyboard_button").images[0];
    for (int y = 6; y < 32; ++y)
        for (int x = 6; x < 24; ++x) {
            Pixel p = pixel_at(key, x, y);
            ASSERT_EQ(p.a, 255) << x << "," << y;
            ASSERT_LT(0.299 * p.r + 0.587 * p.g + 0.114 * p.b, 200) << x << "," << y;
        }
}

TEST_F(AllSprites, DialogsVeilTheScreenAndCarryTheirButtons) {
    for (const char* name : {"spr_windows_info_exit", "spr_windows_info_ratting"}) {
        SCOPED_TRACE(name);
        const Image& img = sprite(sprites(), name).images[0];
        // about 55 % black in the corners and above and below the panel
        for (auto [x, y] : {std::pair{2, 2}, {477, 851}, {240, 150}, {240, 700}}) {
            Pixel p = pixel_at(img, x, y);
            EXPECT_NEAR(p.a, 140, 8) << x << "," << y;
            EXPECT_EQ(p.r + p.g + p.b, 0) << x << "," << y;
        }
        // the two buttons at (27, 511) and (299, 511), 154 x 90, stand on the panel
        for (int left : {27, 299}) {
            for (auto [dx, dy] : {std::pair{4, 4}, {150, 4}, {4, 86}, {150, 86}, {77, 45}})
                EXPECT_EQ(img.alpha_at(left + dx, 511 + dy), 255) << left + dx << "," << 511 + dy;
        }
    }
    const Image& keys_veil = sprite(sprites(), "spr_keyboard_transparent").images[0];
    for (auto [x, y] : {std::pair{0, 0}, {240, 427}, {479, 853}}) {
        EXPECT_GT(keys_veil.alpha_at(x, y), 60);
        EXPECT_LT(keys_veil.alpha_at(x, y), 200);
    }
}

// The tap area covers most of the screen, yet only its glow behind the
// invitation (screen y 490 to 620, image y 400 to 530) may show.
TEST_F(AllSprites, TapAreaIsClearExceptForItsGlow) {
    const Image& img = sprite(sprites(), "spr_tap_to_start_collision").images[0];
    int clear = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int a = img.alpha_at(x, y);
            clear += a == 0;
            if (y < 370 || y >= 560) {
                ASSERT_EQ(a, 0) << x << "," << y;
            }
            ASSERT_LT(a, 128) << x << "," << y;
        }
    EXPECT_GT(clear, img.width() * img.height() * 3 / 4);
    EXPECT_GT(img.alpha_at(240, 465), 30);
}

// A looping animation must move, and its last image must lead back into its
// first no more abruptly than any image leads into the next.
TEST_F(AllSprites, FrontEndAnimationsLoopWithoutAJump) {
    const char* loops[] = {"spr_tap_to_start_text", "spr_ads_loading", "spr_loading_game_new_player"};
    for (const char* name : loops) {
        SCOPED_TRACE(name);
        const SpriteArt& s = sprite(sprites(), name);
        const size_t n = s.images.size();
        ASSERT_GE(n, 2u);
        long largest_step = 0;
        for (size_t i = 0; i + 1 < n; ++i)
            largest_step = std::max(largest_step, difference(s.images[i], s.images[i + 1]));
        EXPECT_GT(largest_step, 0) << "the animation stands still";
        EXPECT_LE(difference(s.images[n - 1], s.images[0]), largest_step * 5 / 4);
    }
}

// A pressed look that matches the resting one would make a tap invisible.
TEST_F(AllSprites, PressedLooksDifferFromTheRestingOnes) {
    const std::pair<const char*, const char*> pairs[] = {
        {"spr_play_button", "spr_play_button_off"},
        {"spr_shop_button", "spr_shop_button_off"},
        {"spr_highscore_online_button", "spr_highscore_online_button_off"},
        {"spr_more_games_button", "spr_more_games_button_off"},
        {"spr_exit_game_button", "spr_exit_game_button_pressed"},
        {"spr_back_windows_button", "spr_back_windows_button_pressed"},
        {"spr_rating_game_button", "spr_rating_game_button_pressed"},
    };
    for (auto [up, down] : pairs) {
        const Image& a = sprite(sprites(), up).images[0];
        const Image& b = sprite(sprites(), down).images[0];
        // a face that sank by a few pixels changes a good share of its picture
        EXPECT_GT(difference(a, b), static_cast<long>(a.width()) * a.height() * 20) << down;
    }
}

}  // namespace art::test
