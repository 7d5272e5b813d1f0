#pragma once
// The catalogue: everything coins can buy, one row per thing, in catalogue
// order (seven fruits, nine glasses, ten hats, two boosters). Every shop row,
// buy button, select button, price tag and worn accessory is driven by it.
#include <array>
#include <cstddef>

#include "core/game_globals.hpp"
#include "core/sprite_ids.hpp"

namespace qv {

enum class Group { fruit, glasses, hat, booster };

struct CatalogueEntry {
    Group group;
    const char* text;             // the shop's name for it
    double price;                 // 0: owned from the start (the apple)
    double GameGlobals::*owned;   // null: owned from the start
    double GameGlobals::*chosen;  // null: never chosen (boosters)
    SpriteId SpriteIds::*sprite;  // the accessory picture; null for fruits and boosters
    int item_row;                 // the item shop's row, 1 to 19; 0: not listed there
    const char* buy_type;         // null: no buy button (the apple)
    const char* select_type;      // null: no select button (boosters)
};

// clang-format off
inline constexpr std::array<CatalogueEntry, 28> catalogue{{
    {Group::fruit, "Apple Fruit", 0, nullptr, &GameGlobals::apple_character_select, nullptr, 0,
     nullptr, "obj_select_apple_button"},
    {Group::fruit, "Lemon Fruit", 500, &GameGlobals::lemon_obtained, &GameGlobals::lemon_character_select, nullptr, 0,
     "obj_buy_lemon_button", "obj_select_lemon_button"},
    {Group::fruit, "Strawberry Fruit", 1200, &GameGlobals::strawberry_obtained,
     &GameGlobals::strawberry_character_select, nullptr, 0, "obj_buy_Strawberry_button", "obj_select_strawberry_button"},
    {Group::fruit, "Pear Fruit", 1800, &GameGlobals::pear_obtained, &GameGlobals::pear_character_select, nullptr, 0,
     "obj_buy_Pear_button", "obj_select_pear_button"},
    {Group::fruit, "Peach Fruit", 2400, &GameGlobals::peach_obtained, &GameGlobals::peach_character_select, nullptr, 0,
     "obj_buy_Peach_button", "obj_select_peach_button"},
    {Group::fruit, "Orange Fruit", 3000, &GameGlobals::orange_obtained, &GameGlobals::orange_character_select, nullptr,
     0, "obj_buy_Orange_button", "obj_select_orange_button"},
    {Group::fruit, "Watermelon Fruit", 3500, &GameGlobals::watermelon_obtained,
     &GameGlobals::watermelon_character_select, nullptr, 0, "obj_buy_Watermelon_button", "obj_select_watermelon_button"},

    {Group::glasses, "Eyeglass", 300, &GameGlobals::item1_eyeglass_obtained, &GameGlobals::item1_eyeglass_select,
     &SpriteIds::spr_eyeglass_normal, 1, "obj_buy_item1_eyeglass_button", "obj_select_item1_eyeglass_button"},
    {Group::glasses, "Red Glasses", 700, &GameGlobals::item1_red_glasses_obtained,
     &GameGlobals::item1_red_glasses_select, &SpriteIds::spr_red_glasses_normal, 2,
     "obj_buy_item1_red_glasses_button", "obj_select_item1_red_glasses_button"},
    {Group::glasses, "Nerd Glasses", 3000, &GameGlobals::item1_nerd_glasses_obtained,
     &GameGlobals::item1_nerd_glasses_select, &SpriteIds::spr_nerd_glasses_normal, 8,
     "obj_buy_item1_nerd_glasses_button", "obj_select_item1_nerd_glasses_button"},
    {Group::glasses, "Cool Glasses", 4000, &GameGlobals::item1_cool_glasses_obtained,
     &GameGlobals::item1_cool_glasses_select, &SpriteIds::spr_cool_glasses_normal, 10,
     "obj_buy_item1_cool_glasses_button", "obj_select_item1_cool_glasses_button"},
    {Group::glasses, "Lasser Glasses", 5000, &GameGlobals::item1_laser_glasses_obtained,
     &GameGlobals::item1_laser_glasses_select, &SpriteIds::spr_laser_glasses_normal, 12,
     "obj_buy_item1_laser_glasses_button", "obj_select_item1_laser_glasses_button"},
    {Group::glasses, "3D Glasses", 500, &GameGlobals::item1_3D_glasses_obtained,
     &GameGlobals::item1_3D_glasses_select, &SpriteIds::spr_3D_glasses_normal, 14,
     "obj_buy_item1_3D_glasses_button", "obj_select_item1_3D_glasses_button"},
    {Group::glasses, "Disco glasses", 1200, &GameGlobals::item1_disco_glasses_obtained,
     &GameGlobals::item1_disco_glasses_select, &SpriteIds::spr_disco_glasses_normal, 15,
     "obj_buy_item1_disco_glasses_button", "obj_select_item1_disco_glasses_button"},
    {Group::glasses, "Plastic Glasses", 2000, &GameGlobals::item1_plastic_glasses_obtained,
     &GameGlobals::item1_plastic_glasses_select, &SpriteIds::spr_plastic_glasses_normal, 17,
     "obj_buy_item1_plastic_glasses_button", "obj_select_item1_plastic_glasses_button"},
    {Group::glasses, "Love Eyes", 1700, &GameGlobals::item1_love_eyes_obtained, &GameGlobals::item1_love_eyes_select,
     &SpriteIds::spr_love_eyes_normal, 18, "obj_buy_item1_love_eyes_button", "obj_select_item1_love_eyes_button"},

    {Group::hat, "Cowboy hat", 1000, &GameGlobals::item2_cowboy_hat_obtained, &GameGlobals::item2_cowboy_hat_select,
     &SpriteIds::spr_cowboy_hat_normal, 3, "obj_buy_item2_cowboy_hat_button", "obj_select_item2_cowboy_hat_button"},
    {Group::hat, "Chinese Hat", 1500, &GameGlobals::item2_chinese_hat_obtained,
     &GameGlobals::item2_chinese_hat_select, &SpriteIds::spr_chinese_hat_normal, 4,
     "obj_buy_item2_chinese_hat_button", "obj_select_item2_chinese_hat_button"},
    {Group::hat, "Octopus hood", 2000, &GameGlobals::item2_octopus_hood_obtained,
     &GameGlobals::item2_octopus_hood_select, &SpriteIds::spr_octopus_hood_normal, 5,
     "obj_buy_item2_octopus_hood_button", "obj_select_item2_octopus_hood_button"},
    {Group::hat, "Little hat", 2300, &GameGlobals::item2_little_hat_obtained, &GameGlobals::item2_little_hat_select,
     &SpriteIds::spr_little_hat_normal, 6, "obj_buy_item2_little_hat_button", "obj_select_item2_little_hat_button"},
    {Group::hat, "Mouse bandana", 3000, &GameGlobals::item2_mouse_bandana_obtained,
     &GameGlobals::item2_mouse_bandana_select, &SpriteIds::spr_mouse_bandana_normal, 7,
     "obj_buy_item2_mouse_bandana_button", "obj_select_item2_mouse_bandana_button"},
    {Group::hat, "Wool Cap", 4000, &GameGlobals::item2_whool_cap_obtained, &GameGlobals::item2_whool_cap_select,
     &SpriteIds::spr_whool_cap_normal, 9, "obj_buy_item2_whool_cap_button", "obj_select_item2_whool_cap_button"},
    {Group::hat, "Fantasy Crown", 5000, &GameGlobals::item2_fantasy_crown_obtained,
     &GameGlobals::item2_fantasy_crown_select, &SpriteIds::spr_fantasy_crown_normal, 11,
     "obj_buy_item2_fantasy_crown_button", "obj_select_item2_fantasy_crown_button"},
    {Group::hat, "Guitar hat", 6000, &GameGlobals::item2_guitar_hat_obtained, &GameGlobals::item2_guitar_hat_select,
     &SpriteIds::spr_guitar_hat_normal, 13, "obj_buy_item2_guitar_hat_button", "obj_select_item2_guitar_hat_button"},
    {Group::hat, "Hairstyle Afro", 2200, &GameGlobals::item2_hairstyle_afro_obtained,
     &GameGlobals::item2_hairstyle_afro_select, &SpriteIds::spr_hairstyle_afro_normal, 16,
     "obj_buy_item2_hairstyle_afro_button", "obj_select_item2_hairstyle_afro_button"},
    {Group::hat, "Pirate Hat", 6500, &GameGlobals::item2_pirate_hat_obtained, &GameGlobals::item2_pirate_hat_select,
     &SpriteIds::spr_pirate_hat_normal, 19, "obj_buy_item2_pirate_hat_button", "obj_select_item2_pirate_hat_button"},

    {Group::booster, "Jetpack booster", 4000, &GameGlobals::jetpack_obtained, nullptr, nullptr, 0,
     "obj_buy_jetpack_button", nullptr},
    {Group::booster, "Shield booster", 4000, &GameGlobals::shield_obtained, nullptr, nullptr, 0,
     "obj_buy_shield_button", nullptr},
}};
// clang-format on

inline constexpr std::size_t accessory_count = 19;

// The catalogue's entries of one group, in catalogue order.
template <Group G>
inline constexpr auto entries_of = [] {
    constexpr std::size_t n = [] {
        std::size_t k = 0;
        for (const CatalogueEntry& e : catalogue) k += e.group == G;
        return k;
    }();
    std::array<const CatalogueEntry*, n> out{};
    std::size_t k = 0;
    for (const CatalogueEntry& e : catalogue)
        if (e.group == G) out[k++] = &e;
    return out;
}();

// Whether the thing is owned: the apple always is.
inline bool owned(const CatalogueEntry& e, const GameGlobals& g) { return !e.owned || g.*e.owned == 1; }

// The purchase, when its button's timer fires: the balance is not tested again.
void buy(const CatalogueEntry& e, GameGlobals& g);
// Wearing or playing with a thing: its chosen flag set and the others of its
// slot cleared; glasses and hats leave the other slot alone.
void choose(const CatalogueEntry& e, GameGlobals& g);
// The "normal" row: no glasses and no hat.
void choose_no_accessory(GameGlobals& g);

}  // namespace qv
