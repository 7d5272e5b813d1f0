/*
 * Builds a struct of type ids from one X-list, expanded twice: once to declare a field per name
 * and once to fill that field from the registry. Each entry serves as both the field's identifier
 * and the text looked up, so the two cannot drift apart. The listed types must be registered
 * before resolve runs.
 */
#pragma once
// The object types the game's code refers to, looked up once per engine so
// the per-frame code never searches types by name.
#include "engine/object_type.hpp"

namespace qv {

// Adding an entry here is enough to give code a new id. X(obj_coin), for example, becomes the
// field `TypeId obj_coin = no_type;` and the lookup `ids.obj_coin =
// registry.require("obj_coin");`. The spelling must match the registered name exactly, odd
// spellings included, or resolve throws.
#define QV_REFERENCED_TYPES(X)       \
    X(obj_Master_game_globals)       \
    X(obj_windows_info_exit)         \
    X(obj_globals_ingame)            \
    X(o_char)                        \
    X(obj_camera_follower)           \
    X(obj_raise_score)               \
    X(obj_background_1)              \
    X(obj_background_2)              \
    X(obj_player_jump_effect)        \
    X(o_platform_parent)             \
    X(o_platform_oneway)             \
    X(o_platform_oneway_mobile)      \
    X(o_platform_oneway_destroyed)   \
    X(obj_Platform)                  \
    X(obj_start_floor)               \
    X(obj_coin)                      \
    X(obj_yellow_jewel)              \
    X(obj_red_jewel)                 \
    X(obj_blue_jewel)                \
    X(obj_10_point_extra)            \
    X(obj_500_point_extra)           \
    X(obj_2500_point_extra)          \
    X(obj_5000_point_extra)          \
    X(obj_brillo_items)              \
    X(obj_enemy)                     \
    X(obj_enemy_2)                   \
    X(obj_enemy_explosion)           \
    X(obj_enemy_desrtuction)         \
    X(o_char_destruction)            \
    X(obj_newhighscore_fruits)       \
    X(obj_boost_effect)              \
    X(obj_jet_pack_boost_effect)     \
    X(obj_power_shield_effect)       \
    X(obj_jetpack_button)            \
    X(obj_power_shield)              \
    X(obj_pause_button)              \
    X(obj_resume_button)             \
    X(obj_platform_random)           \
    X(obj_coins_random)              \
    X(obj_loading_game_new_player)   \
    X(obj_keyboard)                  \
    X(obj_keyboard_button_ok)        \
    X(obj_admob_start_game)          \
    X(obj_tap_to_start_text)         \
    X(obj_tap_to_start_collision)    \
    X(obj_play_game_button)          \
    X(obj_shop_button)               \
    X(obj_highscore_online_button)   \
    X(obj_more_games_button)         \
    X(obj_rating_button)             \
    X(obj_windows_info_ratting)      \
    X(obj_exit_game_button)          \
    X(obj_back_windows_button)       \
    X(obj_rating_game_button)        \
    X(obj_vantorel_ads)              \
    X(obj_close_ads_vantorel_button) \
    X(obj_shop_Back_button)

// A default-constructed TypeIds holds no_type in every field, so its ids are meaningful only once
// it has been assigned the result of resolve.
struct TypeIds {
#define QV_DECLARE_TYPE_ID_(name) TypeId name = no_type;
    QV_REFERENCED_TYPES(QV_DECLARE_TYPE_ID_)
#undef QV_DECLARE_TYPE_ID_

    // Throws std::runtime_error naming the first type that is not registered,
    // so a missing registration stops the start-up as a missing sprite does.
    static TypeIds resolve(const TypeRegistry& registry) {
        // Filled locally and returned only after the last lookup, so a throw part-way never hands
        // the caller a half-filled struct.
        TypeIds ids;
#define QV_RESOLVE_TYPE_ID_(name) ids.name = registry.require(#name);
        QV_REFERENCED_TYPES(QV_RESOLVE_TYPE_ID_)
#undef QV_RESOLVE_TYPE_ID_
        return ids;
    }
};

}  // namespace qv
