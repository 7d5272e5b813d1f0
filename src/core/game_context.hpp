#pragma once
// What the engine holds for the game: GameGlobals, which the trace lists, and
// the looked-up type and sprite ids, which it does not.
#include "core/game_globals.hpp"
#include "core/sprite_ids.hpp"
#include "core/type_ids.hpp"

namespace qv {

struct GameContext : HasFields {
    GameGlobals globals;
    TypeIds ids;
    SpriteIds sprites;
    void list_fields(FieldVisitor& v) override { globals.list_fields(v); }
};

}  // namespace qv
