#pragma once
// The world skins: what each of the five skins draws. Skin 1 uses each type's
// own sprite; the table holds its name too, so one lookup serves every skin.
#include <array>
#include <string>

namespace qv {

constexpr int skin_count = 5;

struct SkinArt {
    const char* platform;
    const char* breaking_platform;
    const char* start_floor;
    const char* backdrop;
    const char* tiled_layer;
    const char* falling_piece_type;
    std::array<const char*, 2> decorations;  // entries 1 and 2 of the skin's decoration table
};

// Entry 0 of every skin's decoration table.
inline constexpr const char* common_decoration = "spr_platform_decoration_common";

// One skin a row.
// clang-format off
inline constexpr std::array<SkinArt, skin_count> skin_art{{
    {"spr_platform_1_1", "spr_platform_destroyed_1_1", "spr_start_floor_world1", "spr_background_1_1",
     "spr_background_tile_1", "o_platform_oneway_destroyed_animation1",
     {"spr_platform_decoration_1_1", "spr_platform_decoration_1_2"}},
    {"spr_platform_2_1", "spr_platform_destroyed_2_1", "spr_start_floor_world2", "spr_background_2_1",
     "spr_background_tile_2", "o_platform_oneway_destroyed_animation2",
     {"spr_platform_decoration_2_1", "spr_platform_decoration_2_2"}},
    {"spr_platform_3_1", "spr_platform_destroyed_3_1", "spr_start_floor_world3", "spr_background_3_1",
     "spr_background_tile_3", "o_platform_oneway_destroyed_animation3",
     {"spr_platform_decoration_3_1", "spr_platform_decoration_3_2"}},
    {"spr_platform_4_1", "spr_platform_destroyed_4_1", "spr_start_floor_world4", "spr_background_4_1",
     "spr_background_tile_4", "o_platform_oneway_destroyed_animation4",
     {"spr_platform_decoration_4_1", "spr_platform_decoration_4_2"}},
    {"spr_platform_5_1", "spr_platform_destroyed_5_1", "spr_start_floor_world5", "spr_background_5_1",
     "spr_background_tile_5", "o_platform_oneway_destroyed_animation5",
     {"spr_platform_decoration_5_1", "spr_platform_decoration_5_2"}},
}};
// clang-format on

// The art of a skin 1 to 5; nullptr for any other value, which draws nothing.
inline const SkinArt* art_of_skin(double skin) {
    if (skin < 1 || skin > skin_count || skin != static_cast<int>(skin)) return nullptr;
    return &skin_art[static_cast<size_t>(skin) - 1];
}

}  // namespace qv
