#pragma once
// The object types the game's code refers to, looked up once per engine so
// the per-frame code never searches types by name.
#include "engine/object_type.hpp"

namespace qv {

#define QV_REFERENCED_TYPES(X)                  \
    X(obj_Master_game_globals)                  \
    X(obj_windows_info_exit)                    \
    X(obj_globals_ingame)                       \
    X(o_char)                                   \
    X(obj_camera_follower)                      \
    X(obj_raise_score)                          \
    X(obj_background_1)                         \
    X(obj_background_2)                         \
    X(obj_player_jump_effect)                   \
    X(o_platform_parent)                        \
    X(o_platform_oneway)                        \
    X(o_platform_oneway_mobile)                 \
    X(o_platform_oneway_destroyed)              \
    X(obj_Platform)                             \
    X(obj_start_floor)                          \
    X(obj_coin)                                 \
    X(obj_yellow_jewel)                         \
    X(obj_red_jewel)                            \
    X(obj_blue_jewel)

struct TypeIds {
#define QV_DECLARE_TYPE_ID_(name) TypeId name = no_type;
    QV_REFERENCED_TYPES(QV_DECLARE_TYPE_ID_)
#undef QV_DECLARE_TYPE_ID_

    static TypeIds resolve(const TypeRegistry& registry) {
        TypeIds ids;
#define QV_RESOLVE_TYPE_ID_(name) ids.name = registry.find(#name);
        QV_REFERENCED_TYPES(QV_RESOLVE_TYPE_ID_)
#undef QV_RESOLVE_TYPE_ID_
        return ids;
    }
};

}  // namespace qv
