#pragma once
// The seven fruits by fruit index 1 to 7: short names and the sprites each draws.
#include <array>

namespace qv {

constexpr int fruit_count = 7;

struct FruitArt {
    const char* short_name;
    const char* normal;
    const char* jump;
    const char* happy;
    const char* destruction;
};

inline constexpr std::array<FruitArt, fruit_count> fruit_art{{
    {"Apple", "spr_apple_normal", "spr_apple_jump_animation", "spr_apple_happy", "spr_apple_normal_destruction"},
    {"Lemon", "spr_lemon_normal", "spr_lemon_jump_animation", "spr_lemon_happy", "spr_lemon_normal_destruction"},
    {"SBerry", "spr_strawberry_normal", "spr_strawberry_jump_animation", "spr_strawberry_happy",
     "spr_strawberry_normal_destruction"},
    {"Pear", "spr_pear_normal", "spr_pear_jump_animation", "spr_pear_happy", "spr_pear_normal_destruction"},
    {"Peach", "spr_peach_normal", "spr_peach_jump_animation", "spr_peach_happy", "spr_peach_normal_destruction"},
    {"Orange", "spr_orange_normal", "spr_orange_jump_animation", "spr_orange_happy", "spr_orange_normal_destruction"},
    {"WMelon", "spr_watermelon_normal", "spr_watermelon_jump_animation", "spr_watermelon_happy",
     "spr_watermelon_normal_destruction"},
}};

// The art of fruit index 1 to 7; nullptr for any other value, which draws no fruit.
inline const FruitArt* art_of_fruit(double index) {
    if (index < 1 || index > fruit_count || index != static_cast<int>(index)) return nullptr;
    return &fruit_art[static_cast<size_t>(index) - 1];
}

}  // namespace qv
