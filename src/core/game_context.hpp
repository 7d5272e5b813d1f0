#pragma once
// What the engine holds for the game: GameGlobals, which the trace lists, and
// the looked-up type and sprite ids and the settings, which it does not (the
// settings hold the score server's access code).
#include "core/game_globals.hpp"
#include "core/settings.hpp"
#include "core/sprite_ids.hpp"
#include "core/type_ids.hpp"

namespace qv {

struct GameContext : HasFields {
    GameGlobals globals;
    TypeIds ids;
    SpriteIds sprites;
    Settings settings;
    // The touch halves of the control mode: platform regions that outlive
    // rooms, so a control-mode button made later finds the mode in force.
    int touch_left = -1, touch_right = -1;
    // A skin rolled just before a room change is for the next room: the frame
    // that asks for the change is still drawn with the skin of the room it
    // shows. Kept for the one frame `kept_skin_frame`.
    double kept_skin = 0;
    long kept_skin_frame = -1;
    double skin_shown(long frame) const { return frame == kept_skin_frame ? kept_skin : globals.game_worlds_skin; }
    // The compressed replay of the last run that ended on the game-over
    // screen, sent beside its score; empty when no recorder listens.
    std::string last_run_replay;
    void list_fields(FieldVisitor& v) override { globals.list_fields(v); }
};

}  // namespace qv
