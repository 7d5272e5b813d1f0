// The room-file parser on any bytes. Property: a room that was read, written
// back as a room file, reads back equal.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/room.hpp"
#include "fuzz_check.hpp"

namespace {

// Without a precision argument, to_chars gives the shortest text that reads back to the same
// double, so 0.1 becomes "0.1". That takes at most 24 characters, so the 32-byte buffer cannot
// overflow; no terminator is written, hence the end pointer.
std::string exact(double v) {
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

std::string write_room(const qv::RoomDef& r) {
    std::string t = "name " + r.name + "\nsize " + std::to_string(r.width) + " " + std::to_string(r.height) + "\n";
    t += "view " + exact(r.view.x) + " " + exact(r.view.y) + " " + std::to_string(r.view.width) + " " +
         std::to_string(r.view.height);
    // The borders are written only after a follow target, yet same() compares them regardless, so
    // without a target both reads must arrive at equal borders.
    if (!r.view.follow.empty())
        t += " follow " + r.view.follow + " " + exact(r.view.hborder) + " " + exact(r.view.vborder);
    t += "\n";
    for (const auto& p : r.instances) t += p.type + " " + exact(p.x) + " " + exact(p.y) + "\n";
    return t;
}

// Doubles are compared exactly, with no tolerance, because exact() loses no digits; a NaN would
// count as a difference.
bool same(const qv::RoomDef& a, const qv::RoomDef& b) {
    if (a.name != b.name || a.width != b.width || a.height != b.height || a.instances.size() != b.instances.size())
        return false;
    const auto &va = a.view, &vb = b.view;
    if (va.x != vb.x || va.y != vb.y || va.width != vb.width || va.height != vb.height || va.follow != vb.follow ||
        va.hborder != vb.hborder || va.vborder != vb.vborder)
        return false;
    // The sizes were found equal above, so one index serves both lists; order matters.
    for (std::size_t i = 0; i < a.instances.size(); ++i)
        if (a.instances[i].type != b.instances[i].type || a.instances[i].x != b.instances[i].x ||
            a.instances[i].y != b.instances[i].y)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    qv::RoomDef room;
    try {
        room = qv::parse_room(in, "fuzz");
    } catch (const std::runtime_error&) {
        return 0;  // a clear refusal is a good answer
    }
    std::istringstream again(write_room(room));
    // Parsed outside the try, so refusing the rewritten text escapes as an uncaught exception and
    // counts as a failure.
    qv::RoomDef reread = qv::parse_room(again, "other");
    FUZZ_CHECK(same(room, reread));
    return 0;
}
