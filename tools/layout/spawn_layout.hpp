#pragma once
// A room's spawner positions (and stepping stones), listed from the bottom of the climb up.
#include <vector>

namespace layout {

// What stands at a point: one of the two spawners, or a stepping stone: a
// common platform placed by the layout itself, always there and never moving.
enum class SpawnerKind { platform, coins, stone };

inline const char* type_name(SpawnerKind k) {
    switch (k) {
        case SpawnerKind::platform: return "obj_platform_random";
        case SpawnerKind::coins: return "obj_coins_random";
        case SpawnerKind::stone: return "o_platform_oneway";
    }
    return "";
}

struct SpawnPoint {
    SpawnerKind kind = SpawnerKind::platform;
    double x = 0, y = 0;
};

using Layout = std::vector<SpawnPoint>;

// The height the spawners cover: from just above the start floor up to the
// last height at which a spawner still creates something.
struct ClimbSpan {
    double floor_top = 50600;
    double top = 10050;
};

}  // namespace layout
