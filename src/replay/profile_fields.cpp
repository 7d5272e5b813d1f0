/*
 * Ties each profile name to its GameGlobals member and the range a replay may give it, in one
 * constant table that both the replay reader and the start of a replayed run look up.
 */
#include "replay/profile_fields.hpp"

#include <array>

namespace qv {

namespace {

// The name serves as both text key and member, so they cannot differ; `start` goes unused here.
#define QV_PROFILE_FLAG_(name, start) ProfileField{#name, &GameGlobals::name, 0, 1},
constexpr std::array fields{
    QV_FRUIT_SELECT_FLAGS(QV_PROFILE_FLAG_) ProfileField{"item_no_select", &GameGlobals::item_no_select, 0, 1},
    QV_ACCESSORY_SELECT_FLAGS(QV_PROFILE_FLAG_) ProfileField{"jetpack_obtained", &GameGlobals::jetpack_obtained, 0, 1},
    ProfileField{"shield_obtained", &GameGlobals::shield_obtained, 0, 1},
    ProfileField{"game_worlds_skin", &GameGlobals::game_worlds_skin, 1, 5},
    ProfileField{"Coins_player", &GameGlobals::Coins_player, 0, 1e9},
};
#undef QV_PROFILE_FLAG_

}  // namespace

std::span<const ProfileField> profile_fields() { return fields; }

// The match is exact, and the result points into the static table, so it stays valid.
const ProfileField* find_profile_field(std::string_view name) {
    for (const ProfileField& f : fields)
        if (name == f.name) return &f;
    return nullptr;
}

}  // namespace qv
