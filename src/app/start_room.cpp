/*
 * Settles the name of the first room and enters it. choose_start_room() must run first, since it
 * may add the room to the content; a room file takes precedence over a named room, and the game's
 * own first room is the fallback.
 */
#include "app/start_room.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/quoted_value.hpp"

namespace qv {

StartRoom choose_start_room(GameContent& content, const Options& o) {
    if (!o.room_file.empty()) {
        RoomDef room = load_room_file(o.room_file);
        std::string name = room.name;
        // Removing the old room first keeps the name unique. The name was copied beforehand
        // because the room is moved into the list next.
        std::erase_if(content.rooms, [&](const RoomDef& r) { return r.name == name; });
        content.rooms.push_back(std::move(room));
        return {name};
    }
    if (!o.room.empty()) {
        bool known =
            std::any_of(content.rooms.begin(), content.rooms.end(), [&](const RoomDef& r) { return r.name == o.room; });
        if (!known) throw std::runtime_error("unknown room " + quoted_value(o.room));
        return {o.room};
    }
    return {content.first_room};
}

void start_game(Engine& engine, const StartRoom& start) {
    engine.start(start.room, types_before_room(engine, start.room));
}

}  // namespace qv
