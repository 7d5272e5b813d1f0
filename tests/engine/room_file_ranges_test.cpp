// Room-file numbers are range-checked before they are used, and each refusal
// names the file and line.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "engine/room.hpp"

namespace qv {
namespace {

TEST(RoomFileRanges, PositionsAndBordersBeyondTenMillionPixelsAreRefused) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"thing 1e300 3\n", "r:1: a position must be from -10000000 to 10000000"},
        {"# a comment\nthing 3 -10000001\n", "r:2: a position must be"},
        {"view 1e10 0 480 854\n", "r:1: a position must be"},
        {"view 0 0 480 854 follow thing 0 1e300\n", "r:1: a position must be"},
        {"size 480 2000000\n", "r:1: a size must be a whole number from 1 to 1000000"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        try {
            parse_room(in, "r");
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const std::runtime_error& e) {
            // rfind from position 0 tests for a prefix, so a case may give just the start of its
            // message.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
    }
    // The limits themselves are accepted; the case with -10000001 above is one pixel past.
    std::istringstream edges("view -10000000 10000000 480 854\nthing 10000000 -10000000\n");
    RoomDef r = parse_room(edges, "r");
    EXPECT_EQ(r.instances.at(0).x, 10000000);
    EXPECT_EQ(r.view.x, -10000000);
}

}  // namespace
}  // namespace qv
