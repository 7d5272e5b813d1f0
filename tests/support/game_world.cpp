/*
 * Adds a test's own room to the shipped content and starts the game in it by name, counting sounds
 * from the log its recording audio was given.
 */
#include "support/game_world.hpp"

#include <algorithm>

#include "content/game_content.hpp"
#include "support/sound_events.hpp"

namespace qv::test {

RoomDef play_room(std::vector<Placement> instances, int height) {
    RoomDef r;
    r.name = "test_room";
    r.width = 480;
    r.height = height;
    r.view = {.x = 0, .y = 0, .follow = "obj_camera_follower", .hborder = 0, .vborder = 427};
    r.instances = std::move(instances);
    return r;
}

GameWorld::GameWorld(RoomDef room, unsigned long long seed) {
    GameContent content = load_game_content(QUORVEX_ASSET_DIR);
    // Copied first, since the move below may leave room.name empty and start still needs it.
    std::string name = room.name;
    content.rooms.push_back(std::move(room));
    engine_ = make_game_engine(std::move(content), {&canvas, &audio, &input, &storage});
    // Seeded before start, so that random draws made while the room starts follow the seed too.
    engine_->random().fix_seed(seed);
    engine_->start(name, types_before_room(*engine_, name));
}

int GameWorld::sounds_played(const std::string& name) const { return sounds_started(log, name); }

}  // namespace qv::test
