#pragma once
// The sprites the game's code draws by name, looked up once per engine so
// that no drawing handler searches sprites by name each frame; a sprite the
// game names but the manifest lacks stops the start-up instead of a frame.
#include <array>
#include <string>

#include "core/fruits.hpp"
#include "core/skins.hpp"
#include "engine/sprites.hpp"

namespace qv {

// What the shop draws: the frame, the chosen looks and the 19 accessories.
#define QV_SHOP_SPRITES(X)              \
    X(spr_back_button_back)             \
    X(spr_background_shop)              \
    X(spr_background_shop_world2)       \
    X(spr_background_shop_world3)       \
    X(spr_background_shop_world4)       \
    X(spr_background_shop_world5)       \
    X(spr_shop_header_1)                \
    X(spr_shop_header_2)                \
    X(spr_shop_header_3)                \
    X(spr_shop_header_4)                \
    X(spr_shop_header_5)                \
    X(spr_coin_normal)                  \
    X(spr_items_shop_tabs)              \
    X(spr_selected_button)              \
    X(spr_selected_item_glasses_button) \
    X(spr_selected_item_hat_button)     \
    X(spr_eyeglass_normal)              \
    X(spr_red_glasses_normal)           \
    X(spr_nerd_glasses_normal)          \
    X(spr_cool_glasses_normal)          \
    X(spr_laser_glasses_normal)         \
    X(spr_3D_glasses_normal)            \
    X(spr_disco_glasses_normal)         \
    X(spr_plastic_glasses_normal)       \
    X(spr_love_eyes_normal)             \
    X(spr_cowboy_hat_normal)            \
    X(spr_chinese_hat_normal)           \
    X(spr_octopus_hood_normal)          \
    X(spr_little_hat_normal)            \
    X(spr_mouse_bandana_normal)         \
    X(spr_whool_cap_normal)             \
    X(spr_fantasy_crown_normal)         \
    X(spr_guitar_hat_normal)            \
    X(spr_hairstyle_afro_normal)        \
    X(spr_pirate_hat_normal)

#define QV_DRAWN_SPRITES(X)             \
    X(spr_jetpack_effect)               \
    X(spr_enemy_alert)                  \
    X(spr_brillo_items)                 \
    X(spr_coin_hud)                     \
    X(spr_hud_backing)                  \
    X(spr_score_text_hud)               \
    X(spr_pause_button)                 \
    X(spr_resume_button)                \
    X(spr_number_font)                  \
    X(spr_text_font)                    \
    X(spr_main_game_tittle_screen_text) \
    X(spr_loading_game_new_player)      \
    X(spr_keyboard_transparent)         \
    X(spr_keybord_box_text)             \
    X(spr_keyboard_ground)              \
    X(spr_keyboard_button)              \
    X(spr_keyboard_backspace)           \
    X(spr_touch_control_button)         \
    X(spr_ad_game_Vt)                   \
    X(spr_ads_loading)                  \
    X(spr_more_games_button)            \
    X(spr_play_button_off)              \
    X(spr_shop_button_off)              \
    X(spr_highscore_online_button_off)  \
    X(spr_more_games_button_off)        \
    X(spr_exit_game_button_pressed)     \
    X(spr_back_windows_button_pressed)  \
    X(spr_rating_game_button_pressed)   \
    X(spr_highscore_tabs)               \
    X(spr_highscore_tabs2)              \
    QV_SHOP_SPRITES(X)

// What one world skin draws.
struct SkinSprites {
    SpriteId platform, breaking_platform, start_floor, backdrop, tiled_layer;
    std::array<SpriteId, 3> decorations;  // the common decoration, then the skin's two
};

// What one fruit draws.
struct FruitSprites {
    SpriteId normal, jump, happy, destruction;
};

struct SpriteIds {
#define QV_DECLARE_SPRITE_ID_(name) SpriteId name = no_sprite;
    QV_DRAWN_SPRITES(QV_DECLARE_SPRITE_ID_)
#undef QV_DECLARE_SPRITE_ID_
    std::array<SkinSprites, skin_count> skins{};
    std::array<FruitSprites, fruit_count> fruits{};
    std::array<SpriteId, skin_count> highscore_backgrounds{};  // skin 1 is obj_highscore_background's own

    // The leaderboard's background of skin 1 to 5; no_sprite for any other value.
    SpriteId highscore_background(double s) const {
        return art_of_skin(s) ? highscore_backgrounds[static_cast<size_t>(s) - 1] : no_sprite;
    }

    // The sprites of skin 1 to 5 / fruit 1 to 7; nullptr for any other value.
    const SkinSprites* skin(double s) const { return art_of_skin(s) ? &skins[static_cast<size_t>(s) - 1] : nullptr; }
    const FruitSprites* fruit(double f) const {
        return art_of_fruit(f) ? &fruits[static_cast<size_t>(f) - 1] : nullptr;
    }

    // `find` maps a name to its sprite and throws on a name it does not know.
    template <class Find>
    static SpriteIds resolve(Find find) {
        SpriteIds ids;
#define QV_RESOLVE_SPRITE_ID_(name) ids.name = find(#name);
        QV_DRAWN_SPRITES(QV_RESOLVE_SPRITE_ID_)
#undef QV_RESOLVE_SPRITE_ID_
        for (size_t i = 0; i < skin_count; ++i) {
            const SkinArt& a = skin_art[i];
            ids.skins[i] = {
                find(a.platform),    find(a.breaking_platform),
                find(a.start_floor), find(a.backdrop),
                find(a.tiled_layer), {find(common_decoration), find(a.decorations[0]), find(a.decorations[1])}};
        }
        for (size_t i = 0; i < skin_count; ++i)
            ids.highscore_backgrounds[i] = find(("spr_highscore_background" + std::to_string(i + 1)).c_str());
        for (size_t i = 0; i < fruit_count; ++i) {
            const FruitArt& a = fruit_art[i];
            ids.fruits[i] = {find(a.normal), find(a.jump), find(a.happy), find(a.destruction)};
        }
        return ids;
    }
};

}  // namespace qv
