/*
 * Keeps the rolled world in the globals until the timer reads it back to choose the room.
 */
#include "frontend/world_selection.hpp"

#include <array>

namespace qv {

namespace {
constexpr int selection_frames = 5;
constexpr std::array<const char*, 4> play_rooms{"game_world1", "game_world2", "game_world3", "game_world4"};
}  // namespace

void WorldSelection::on_create() {
    globals().game_worlds_skin = engine().random().irandom_range(1, 5);
    globals().world_random = engine().random().irandom_range(1, 4);
    timer[0] = selection_frames;
}

void WorldSelection::on_timer(int n) {
    if (n != 0) return;
    double w = globals().world_random;
    // Only whole numbers from 1 to 4 may index the table: 3 opens game_world3, 2.5 nothing.
    if (w >= 1 && w <= 4 && w == static_cast<int>(w)) engine().goto_room(play_rooms[static_cast<size_t>(w) - 1]);
}

}  // namespace qv
