#pragma once
// A small climb as a room file: the fruit on the start floor under one
// platform, the camera following it, for the runs of the real binary.
namespace qv::test {

inline constexpr const char* small_climb_room =
    "# a small climb\nsize 480 3000\nview 0 2000 480 854 follow obj_camera_follower 0 427\n"
    "obj_globals_ingame 0 0\nobj_start_floor 0 2800\no_char 240 2771\n"
    "obj_camera_follower 240 2640\no_platform_oneway 240 2600\n";

}  // namespace qv::test
