#pragma once
// Everything the game is made of, loaded before the engine starts: its object
// types, the sprite manifest and the rooms with their order.
#include <memory>
#include <string>
#include <vector>

#include "core/settings.hpp"
#include "engine/engine.hpp"

namespace qv {

struct GameContent {
    TypeRegistry types;
    SpriteSet sprites;
    std::vector<RoomDef> rooms;
    std::vector<std::string> room_order;
    std::string first_room;
    Settings settings;  // filled by the runner: shipped defaults, the user's file, the flags
};

// The first room of a launch: the first-run check and the name entry.
inline constexpr const char* start_room = "start_screen";

// Where the built assets are: the flag, else $QUORVEX_ASSETS, else an assets
// folder beside the binary, else the installed share/quorvex beside the
// binary's bin folder, else the build tree's.
std::string find_asset_dir(const std::string& flag, const std::string& argv0);

// Throws std::runtime_error with a one-line message naming what is missing or malformed.
GameContent load_game_content(const std::string& asset_dir);

// The content in its three parts, which load apart (the window loads them
// side by side): the game's own (its object types and its rooms' order, with
// no sprites or rooms yet), the sprite manifest and the room files.
// load_game_content is the three in turn; the last two throw as it does.
GameContent own_content();
SpriteSet load_sprites(const std::string& asset_dir);
std::vector<RoomDef> load_rooms(const std::string& asset_dir);

// Builds the engine for the game: the shared record, the rooms and their order.
std::unique_ptr<Engine> make_game_engine(GameContent content, Platform platform);

// The instances to create before the first room: the global controller, unless
// the room is the one that creates it.
std::vector<std::string> types_before_room(const Engine& engine, const std::string& room);

}  // namespace qv
