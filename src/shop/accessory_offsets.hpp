#pragma once
// Where each accessory sits on each fruit: for every fruit (1 to 7) and both
// body states, the offset from the fruit's position at which the accessory's
// picture is drawn. Rows are in draw order: the ten hats, then the nine
// glasses, each in catalogue order, so glasses lie over a hat.
#include <array>

#include "shop/catalogue.hpp"

namespace qv {

struct Offset {
    int dx, dy;
};

struct AccessoryPlacement {
    double GameGlobals::*chosen;
    std::array<Offset, 7> rest;  // by fruit index 1 to 7, in the normal state
    std::array<Offset, 7> jump;  // in the jump state that each bounce begins
};

// clang-format off
inline constexpr std::array<AccessoryPlacement, accessory_count> accessory_placements{{
    {&GameGlobals::item2_cowboy_hat_select,
     {{{0, 0}, {0, 0}, {0, 3}, {0, 0}, {0, 0}, {0, -4}, {0, 0}}},
     {{{0, 8}, {0, 8}, {0, 11}, {0, 8}, {0, 8}, {0, 4}, {0, 8}}}},
    {&GameGlobals::item2_chinese_hat_select,
     {{{0, 0}, {0, 0}, {0, 3}, {0, 0}, {0, 0}, {-2, 0}, {-2, 0}}},
     {{{0, 8}, {0, 8}, {0, 11}, {0, 8}, {0, 8}, {-2, 8}, {-2, 8}}}},
    {&GameGlobals::item2_octopus_hood_select,
     {{{0, 0}, {0, 0}, {0, 3}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
     {{{0, 8}, {0, 8}, {0, 11}, {0, 8}, {0, 8}, {0, 8}, {0, 8}}}},
    {&GameGlobals::item2_little_hat_select,
     {{{0, 0}, {0, 0}, {0, 0}, {-10, -18}, {0, -4}, {0, -7}, {0, -6}}},
     {{{0, 8}, {0, 12}, {0, 12}, {-10, -6}, {0, 12}, {0, 1}, {0, 2}}}},
    {&GameGlobals::item2_mouse_bandana_select,
     {{{0, 0}, {0, 0}, {0, 3}, {0, 0}, {0, 0}, {0, -7}, {0, -2}}},
     {{{0, 12}, {0, 12}, {0, 15}, {0, 12}, {0, 12}, {0, 5}, {0, 10}}}},
    {&GameGlobals::item2_whool_cap_select,
     {{{0, 0}, {0, 0}, {0, 3}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
     {{{0, 8}, {0, 8}, {0, 11}, {0, 8}, {0, 8}, {0, 8}, {0, 8}}}},
    {&GameGlobals::item2_fantasy_crown_select,
     {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
     {{{0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}}}},
    {&GameGlobals::item2_guitar_hat_select,
     {{{0, 0}, {0, 0}, {0, 3}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
     {{{0, 8}, {0, 8}, {0, 11}, {0, 8}, {0, 8}, {0, 8}, {0, 8}}}},
    {&GameGlobals::item2_hairstyle_afro_select,
     {{{0, 0}, {0, 0}, {0, 4}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
     {{{0, 8}, {0, 8}, {0, 12}, {0, 8}, {0, 8}, {0, 8}, {0, 8}}}},
    {&GameGlobals::item2_pirate_hat_select,
     {{{0, 0}, {0, 0}, {0, 4}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
     {{{0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}}}},
    {&GameGlobals::item1_eyeglass_select,
     {{{0, 0}, {0, 0}, {0, 3}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
     {{{0, 8}, {0, 8}, {0, 11}, {0, 8}, {0, 8}, {0, 8}, {0, 8}}}},
    {&GameGlobals::item1_red_glasses_select,
     {{{0, 0}, {0, 0}, {0, 3}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
     {{{0, 8}, {0, 8}, {0, 11}, {0, 8}, {0, 8}, {0, 8}, {0, 8}}}},
    {&GameGlobals::item1_nerd_glasses_select,
     {{{0, 0}, {0, 0}, {0, 3}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
     {{{0, 8}, {0, 8}, {0, 11}, {0, 8}, {0, 8}, {0, 8}, {0, 8}}}},
    {&GameGlobals::item1_cool_glasses_select,
     {{{0, 0}, {0, 0}, {0, 3}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
     {{{0, 8}, {0, 8}, {0, 11}, {0, 8}, {0, 8}, {0, 8}, {0, 8}}}},
    {&GameGlobals::item1_laser_glasses_select,
     {{{0, 0}, {0, 0}, {0, 3}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
     {{{0, 8}, {0, 8}, {0, 11}, {0, 8}, {0, 8}, {0, 8}, {0, 8}}}},
    {&GameGlobals::item1_3D_glasses_select,
     {{{0, 0}, {0, 0}, {0, 4}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
     {{{0, 8}, {0, 8}, {0, 12}, {0, 8}, {0, 8}, {0, 8}, {0, 8}}}},
    {&GameGlobals::item1_disco_glasses_select,
     {{{0, 0}, {0, 0}, {0, 2}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
     {{{0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}}}},
    {&GameGlobals::item1_plastic_glasses_select,
     {{{0, 0}, {0, 0}, {0, 2}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
     {{{0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}, {0, 8}}}},
    {&GameGlobals::item1_love_eyes_select,
     {{{0, 0}, {0, -4}, {0, 2}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
     {{{0, 8}, {0, 4}, {0, 8}, {0, 8}, {0, 3}, {0, 4}, {0, 4}}}},
}};
// clang-format on

// The item shop's previews sit at the resting offsets but for these cells.
struct PreviewException {
    int fruit;  // 1 to 7
    double GameGlobals::*chosen;
    Offset at;
};

inline constexpr std::array<PreviewException, 5> preview_exceptions{{
    {3, &GameGlobals::item1_disco_glasses_select, {0, 0}},
    {3, &GameGlobals::item1_plastic_glasses_select, {0, 4}},
    {3, &GameGlobals::item1_love_eyes_select, {0, 0}},
    {4, &GameGlobals::item2_octopus_hood_select, {1, 0}},
    {4, &GameGlobals::item2_little_hat_select, {-11, -18}},
}};

// The placement table holds every accessory exactly once, hats first, each
// group in catalogue order: the drawing relies on it, so the build checks it.
consteval bool placements_follow_the_catalogue() {
    std::size_t row = 0;
    for (Group g : {Group::hat, Group::glasses})
        for (const CatalogueEntry& e : catalogue)
            if (e.group == g && accessory_placements[row++].chosen != e.chosen) return false;
    return row == accessory_placements.size();
}
static_assert(placements_follow_the_catalogue(), "the accessory placements must follow the catalogue");

// The catalogue entry of each placement row, in draw order.
inline constexpr std::array<const CatalogueEntry*, accessory_count> placement_entries = [] {
    std::array<const CatalogueEntry*, accessory_count> out{};
    for (std::size_t row = 0; row < accessory_count; ++row)
        for (const CatalogueEntry& e : catalogue)
            if (e.chosen == accessory_placements[row].chosen) out[row] = &e;
    return out;
}();

// Where an accessory's preview sits on a fruit in the item shop.
constexpr Offset preview_offset(int fruit, const AccessoryPlacement& p) {
    for (const PreviewException& x : preview_exceptions)
        if (x.fruit == fruit && x.chosen == p.chosen) return x.at;
    return p.rest[static_cast<std::size_t>(fruit) - 1];
}

}  // namespace qv
