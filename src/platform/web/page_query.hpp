#pragma once
// What the page's address tells a launch:
//   ?seed=N          fixes the random seed (a whole number that fits)
//   ?offline         sends nothing ("?offline=1" too)
//   ?room=NAME       starts in that room instead of the first
//   ?trace=a,b       writes the headless runner's trace of those object types
//                    (and their descendants) to the console; "?trace" alone: every type
//   ?input=SCRIPT    plays the headless runner's input script instead of the
//                    player's input; its lines percent-encoded, split by %0A or ';'
//   ?replay=ID       plays the verified run of that number from the score server,
//                    with a fresh profile in memory, at normal speed
// Anything else is ignored, and so is each value that is not of its form:
// a room or type name of other characters than letters, digits and '_', a
// value with a bad percent escape. Whether a room, a type or a script is one
// the game knows is decided at the start, which ignores what it cannot use.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct PageQuery {
    std::optional<unsigned long long> seed;
    bool offline = false;
    std::string room;
    bool trace = false;
    std::vector<std::string> trace_types;  // empty: every type
    std::string input;                     // the script's text, one input a line
    std::optional<long long> replay;       // the verified run to watch
};

// `search` is location.search, with or without its leading '?'.
PageQuery parse_page_query(std::string_view search);

}  // namespace qv
