#pragma once
// The off-screen cull line: 470 pixels below the camera follower.
#include "core/game_object.hpp"

namespace qv {

constexpr double cull_distance = 470;

// True when the instance lies below the cull line (false while there is no follower).
inline bool below_cull_line(const Instance& inst, const TypeIds& ids) {
    Instance* follower = inst.engine().first(ids.obj_camera_follower);
    return follower && inst.y > follower->y + cull_distance;
}

}  // namespace qv
