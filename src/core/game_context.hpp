#pragma once
// What the engine holds for the game: GameGlobals, which the trace lists, and
// the looked-up type ids, which it does not.
#include "core/game_globals.hpp"
#include "core/type_ids.hpp"

namespace qv {

struct GameContext : HasFields {
    GameGlobals globals;
    TypeIds ids;
    void list_fields(FieldVisitor& v) override { globals.list_fields(v); }
};

}  // namespace qv
