#pragma once
// Which room a launch starts in: the game's first room, a named room, or a
// room read from a room file.
#include <string>

#include "app/options.hpp"
#include "content/game_content.hpp"

namespace qv {

struct StartRoom {
    std::string room;
};

// Adds a --room-file room to the content (replacing a room of the same name).
// Throws naming an unknown room or an unreadable room file.
StartRoom choose_start_room(GameContent& content, const Options& options);

// Creates the global controller first where the room does not, then enters the room.
void start_game(Engine& engine, const StartRoom& start);

}  // namespace qv
