/*
 * Turns the text of a room file into a RoomDef, line by line. load_room_file reads the file under
 * its size limit and hands the text to parse_room, which picks a branch by each line's first word.
 * The branches pull the remaining words from one shared stream through the helpers, so their calls
 * must stay in the order the format gives. The first bad line throws, so a caller gets a whole
 * room or none.
 */
#include "room.hpp"

#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "base/safe_file.hpp"
#include "engine/quoted_value.hpp"

namespace qv {

namespace {

// `where` is the default room name, even after a name line has changed room.name, so a message
// reads like "menu:7: a number is missing".
[[noreturn]] void fail(const std::string& where, int line, const std::string& what) {
    throw std::runtime_error(where + ":" + std::to_string(line) + ": " + what);
}

// Reads a finite number, refusing trailing junk.
double number(std::istringstream& words, const std::string& where, int line) {
    std::string w;
    if (!(words >> w)) fail(where, line, "a number is missing");
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(w, &used);
    } catch (const std::exception&) {
        fail(where, line, "not a number: " + quoted_value(w));
    }
    // stod stops at the first character it cannot use: "12px" leaves `used` at 2 of 4 and is
    // refused. It reads "inf" and "nan" whole, so those need the isfinite test.
    if (used != w.size() || !std::isfinite(v)) fail(where, line, "not a number: " + quoted_value(w));
    return v;
}

// A whole number of pixels for a room or view size, within what a room can be.
int size_value(std::istringstream& words, const std::string& where, int line) {
    constexpr double largest = 1000000;
    double v = number(words, where, line);
    // The range is tested before the cast below, which would be undefined for a value too large
    // for an int.
    if (v < 1 || v > largest || v != std::floor(v))
        fail(where, line, "a size must be a whole number from 1 to 1000000");
    return static_cast<int>(v);
}

// A position or border in room pixels: within ten room heights of the origin,
// so that nothing derived from it later overflows.
double coordinate(std::istringstream& words, const std::string& where, int line) {
    constexpr double largest = 10000000;
    double v = number(words, where, line);
    if (v < -largest || v > largest) fail(where, line, "a position must be from -10000000 to 10000000");
    return v;
}

}  // namespace

RoomDef parse_room(std::istream& in, const std::string& default_name) {
    RoomDef room;
    room.name = default_name;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++line;
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::string head;
        if (!(words >> head)) continue;
        if (head == "name") {
            if (!(words >> room.name)) fail(default_name, line, "name needs a value");
        } else if (head == "size") {
            room.width = size_value(words, default_name, line);
            room.height = size_value(words, default_name, line);
        } else if (head == "view") {
            room.view.x = coordinate(words, default_name, line);
            room.view.y = coordinate(words, default_name, line);
            room.view.width = size_value(words, default_name, line);
            room.view.height = size_value(words, default_name, line);
            // The follow part is optional; a view line without it leaves the follow fields as they
            // were, by default empty for a fixed view.
            std::string follow;
            if (words >> follow) {
                if (follow != "follow" || !(words >> room.view.follow))
                    fail(default_name, line, "expected: follow TYPE HBORDER VBORDER");
                room.view.hborder = coordinate(words, default_name, line);
                room.view.vborder = coordinate(words, default_name, line);
            }
        } else {
            // Any other first word is taken as a type name, without checking here that such a type
            // exists.
            Placement p;
            p.type = head;
            p.x = coordinate(words, default_name, line);
            p.y = coordinate(words, default_name, line);
            room.instances.push_back(p);
        }
        // Shared by all branches: each has taken the words it knows, so one left over is an error.
        std::string extra;
        if (words >> extra) fail(default_name, line, "unexpected text: " + quoted_value(extra));
    }
    return room;
}

RoomDef load_room_file(const std::string& path) {
    std::istringstream in(read_file_or_throw(path, max_room_file, "room file"));
    return parse_room(in, std::filesystem::path(path).stem().string());
}

}  // namespace qv
