#pragma once
// GameGlobals: every global game variable, read and written directly by the
// object types. The number fields are listed once, with their start-up value,
// in the X-lists below; the struct, the trace listing and the start-up reset are
// all generated from them, so a field cannot be added to one and missed elsewhere.
#include "engine/fields.hpp"
#include "engine/font.hpp"

namespace qv {

// The fruit chosen flags, in fruit-index order (1 apple .. 7 watermelon).
#define QV_FRUIT_SELECT_FLAGS(X)      \
    X(apple_character_select, 1)      \
    X(lemon_character_select, 0)      \
    X(strawberry_character_select, 0) \
    X(pear_character_select, 0)       \
    X(peach_character_select, 0)      \
    X(orange_character_select, 0)     \
    X(watermelon_character_select, 0)

#define QV_FRUIT_OWNED_FLAGS(X) \
    X(lemon_obtained, 0)        \
    X(strawberry_obtained, 0)   \
    X(pear_obtained, 0)         \
    X(peach_obtained, 0)        \
    X(orange_obtained, 0)       \
    X(watermelon_obtained, 0)

#define QV_ACCESSORY_OWNED_FLAGS(X)      \
    X(item1_eyeglass_obtained, 0)        \
    X(item1_red_glasses_obtained, 0)     \
    X(item1_nerd_glasses_obtained, 0)    \
    X(item1_cool_glasses_obtained, 0)    \
    X(item1_laser_glasses_obtained, 0)   \
    X(item1_3D_glasses_obtained, 0)      \
    X(item1_disco_glasses_obtained, 0)   \
    X(item1_plastic_glasses_obtained, 0) \
    X(item1_love_eyes_obtained, 0)       \
    X(item2_cowboy_hat_obtained, 0)      \
    X(item2_chinese_hat_obtained, 0)     \
    X(item2_octopus_hood_obtained, 0)    \
    X(item2_little_hat_obtained, 0)      \
    X(item2_mouse_bandana_obtained, 0)   \
    X(item2_whool_cap_obtained, 0)       \
    X(item2_fantasy_crown_obtained, 0)   \
    X(item2_guitar_hat_obtained, 0)      \
    X(item2_hairstyle_afro_obtained, 0)  \
    X(item2_pirate_hat_obtained, 0)

#define QV_ACCESSORY_SELECT_FLAGS(X)   \
    X(item1_eyeglass_select, 0)        \
    X(item1_red_glasses_select, 0)     \
    X(item1_nerd_glasses_select, 0)    \
    X(item1_cool_glasses_select, 0)    \
    X(item1_laser_glasses_select, 0)   \
    X(item1_3D_glasses_select, 0)      \
    X(item1_disco_glasses_select, 0)   \
    X(item1_plastic_glasses_select, 0) \
    X(item1_love_eyes_select, 0)       \
    X(item2_cowboy_hat_select, 0)      \
    X(item2_chinese_hat_select, 0)     \
    X(item2_octopus_hood_select, 0)    \
    X(item2_little_hat_select, 0)      \
    X(item2_mouse_bandana_select, 0)   \
    X(item2_whool_cap_select, 0)       \
    X(item2_fantasy_crown_select, 0)   \
    X(item2_guitar_hat_select, 0)      \
    X(item2_hairstyle_afro_select, 0)  \
    X(item2_pirate_hat_select, 0)

// The 54 catalogue flags, in their six groups.
#define QV_CATALOGUE_FLAGS(X)    \
    QV_FRUIT_SELECT_FLAGS(X)     \
    QV_FRUIT_OWNED_FLAGS(X)      \
    QV_ACCESSORY_OWNED_FLAGS(X)  \
    X(item_no_select, 1)         \
    QV_ACCESSORY_SELECT_FLAGS(X) \
    X(jetpack_obtained, 0)       \
    X(shield_obtained, 0)

// Every number field of GameGlobals with its start-up value. Fields whose
// value is "not set" at start-up begin at 0.
#define QV_GAME_GLOBAL_NUMBERS(X) \
    X(highscore_player, 0)        \
    X(Coins_player, 0)            \
    X(fruit_character_skin, 1)    \
    X(character_highscore, 1)     \
    QV_CATALOGUE_FLAGS(X)         \
    X(last_score, 0)              \
    X(game_played, 0)             \
    X(game_worlds_skin, 1)        \
    X(world_random, 1)            \
    X(check_new_game, 0)          \
    X(make_ads, 1)                \
    X(ads_select, 1)              \
    X(vantorel_ads, 1)            \
    X(coins, 0)                   \
    X(score_player, 0)            \
    X(parts, 0)                   \
    X(grav, 0)

struct GameGlobals : HasFields {
#define QV_DECLARE_GLOBAL_(name, start) double name = start;
    QV_GAME_GLOBAL_NUMBERS(QV_DECLARE_GLOBAL_)
#undef QV_DECLARE_GLOBAL_

    FontId Txt_number_font = no_font;
    FontId Txt_font = no_font;
    FontId keyboard_text = no_font;
    std::string player_name;  // the name being typed on the name-entry keyboard

    void list_fields(FieldVisitor& v) override;
};

}  // namespace qv
