#pragma once
// Rooms: their size, their one view and the instances placed in them, and the
// room file format that describes them.
#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace qv {

struct RoomView {
    double x = 0, y = 0;
    int width = 480, height = 854;
    std::string follow;  // type name the view tracks; empty: fixed
    double hborder = 0, vborder = 0;
};

struct Placement {
    std::string type;
    double x = 0, y = 0;
};

struct RoomDef {
    std::string name;
    int width = 480, height = 854;
    RoomView view;
    std::vector<Placement> instances;
};

// Parses a room file:
//   # comment
//   name NAME                      (optional; default: the name passed in)
//   size WIDTH HEIGHT
//   view X Y WIDTH HEIGHT [follow TYPE HBORDER VBORDER]
//   TYPE X Y                       (one placed instance a line, created in file order)
// Throws std::runtime_error naming the line on anything it cannot read.
RoomDef parse_room(std::istream& in, const std::string& default_name);
// The largest room file read, in bytes: far above the longest play room.
inline constexpr std::size_t max_room_file = 4 << 20;
RoomDef load_room_file(const std::string& path);

}  // namespace qv
