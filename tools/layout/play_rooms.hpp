#pragma once
// The four play rooms: each one's climb pattern, and the room file around it
// (size, view, the run's placed objects and the spawners).
#include <array>
#include <cstdint>
#include <sstream>
#include <string>

#include "room_patterns.hpp"

namespace layout {

struct PlayRoom {
    int number;
    const char* name;
    const char* character;  // the room file's first comment
    Layout (*pattern)(LayoutRandom&, const ClimbSpan&);
};

inline constexpr std::array<PlayRoom, 4> play_rooms{{
    {1, "game_world1", "a steady zigzag", zigzag},
    {2, "game_world2", "wide spacing with clusters", clusters},
    {3, "game_world3", "tight ladders with long jumps across the wrap", ladders},
    {4, "game_world4", "two alternating columns", columns},
}};

constexpr std::uint64_t default_seed = 1;
constexpr int room_height = 51200;

// Where the run's placed objects stand, from the room's height. The camera
// follower must stand more than 550 pixels above y = 51000 in every room.
struct RoomFrame {
    int height;
    double floor_top() const { return height - 600.0; }
    double fruit_y() const { return height - 640.0; }
    double follower_y() const { return height - 760.0; }
    double view_y() const { return follower_y() - 427; }
};

struct RoomPlan {
    RoomFrame frame;
    ClimbSpan span;
    Layout spawners;
};

// Each room draws from its own stream, so changing one pattern leaves the others' rooms alone.
inline RoomPlan plan_room(const PlayRoom& room, int height, std::uint64_t seed) {
    RoomPlan plan{{height}, {}, {}};
    plan.span.floor_top = plan.frame.floor_top();
    LayoutRandom rnd(seed * 1000003u + static_cast<std::uint64_t>(room.number));
    plan.spawners = room.pattern(rnd, plan.span);
    return plan;
}

inline std::string room_text(const PlayRoom& room, const RoomPlan& plan, std::uint64_t seed) {
    const RoomFrame& f = plan.frame;
    std::ostringstream out;
    out << "# " << room.name << ": " << room.character << ".\n"
        << "# Written by tools/layout (layout_tool, seed " << seed << "); regenerate it rather than edit it.\n"
        << "size 480 " << f.height << "\n"
        << "# The view keeps the camera follower centred.\n"
        << "view 0 " << f.view_y() << " 480 854 follow obj_camera_follower 0 427\n"
        << "# The in-game controller stands above the fruit, so its time points stay 0.\n"
        << "obj_globals_ingame 0 0\n"
        << "obj_start_floor 0 " << f.floor_top() << "\n"
        << "o_char 240 " << f.fruit_y() << "\n"
        << "obj_camera_follower 240 " << f.follower_y() << "\n"
        << "# " << plan.spawners.size() << " spawners, from the bottom of the climb up.\n";
    for (const SpawnPoint& p : plan.spawners) out << type_name(p.kind) << ' ' << p.x << ' ' << p.y << '\n';
    return out.str();
}

}  // namespace layout
