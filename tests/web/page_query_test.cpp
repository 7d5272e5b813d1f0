// What the browser build reads from its page's address: each value of its
// form is taken, everything else is ignored without harm.
#include "platform/web/page_query.hpp"

#include <gtest/gtest.h>

namespace qv {
namespace {

// want holds the whole expected result, so a case also checks that the fields it does not mention
// keep their defaults.
struct Case {
    std::string search;
    PageQuery want;
};

PageQuery seeded(unsigned long long seed) {
    PageQuery q;
    q.seed = seed;
    return q;
}

PageQuery offline() {
    PageQuery q;
    q.offline = true;
    return q;
}

PageQuery in_room(std::string room) {
    PageQuery q;
    q.room = std::move(room);
    return q;
}

// An empty list still turns tracing on, which differs from a default PageQuery, where nothing was
// asked for.
PageQuery traced(std::vector<std::string> types) {
    PageQuery q;
    q.trace = true;
    q.trace_types = std::move(types);
    return q;
}

PageQuery scripted(std::string input) {
    PageQuery q;
    q.input = std::move(input);
    return q;
}

// Compares field by field and prints the search string on a mismatch, so a failing row in a table
// can be told from the others.
void expect_query(const Case& c) {
    PageQuery got = parse_page_query(c.search);
    EXPECT_EQ(got.seed, c.want.seed) << c.search;
    EXPECT_EQ(got.offline, c.want.offline) << c.search;
    EXPECT_EQ(got.room, c.want.room) << c.search;
    EXPECT_EQ(got.trace, c.want.trace) << c.search;
    EXPECT_EQ(got.trace_types, c.want.trace_types) << c.search;
    EXPECT_EQ(got.input, c.want.input) << c.search;
}

TEST(PageQuery, TakesEachValueOfItsForm) {
    // 18446744073709551615 is the largest 64-bit unsigned value, and a repeated seed takes the
    // last one. In the input a semicolon or %0A ends a line, and %20 or a plus sign gives a space:
    // "0%20down%2039;40%20up%2039" becomes the two lines "0 down 39" and "40 up 39".
    const Case cases[] = {
        {"", {}},
        {"?", {}},
        {"?seed=42", seeded(42)},
        {"seed=42", seeded(42)},
        {"?seed=18446744073709551615", seeded(18446744073709551615ull)},
        {"?seed=1&seed=2", seeded(2)},
        {"?offline", offline()},
        {"?offline=1", offline()},
        {"?room=game_world1", in_room("game_world1")},
        {"?room=game%5Fworld1", in_room("game_world1")},
        {"?trace", traced({})},
        {"?trace=", traced({})},
        {"?trace=o_char", traced({"o_char"})},
        {"?trace=o_char,obj_raise_score", traced({"o_char", "obj_raise_score"})},
        {"?input=0%20down%2039;40%20up%2039", scripted("0 down 39\n40 up 39")},
        {"?input=0+tilt+0.5%0A1+quit", scripted("0 tilt 0.5\n1 quit")},
    };
    for (const Case& c : cases) expect_query(c);
}

TEST(PageQuery, IgnoresWhatIsNotOfItsForm) {
    // Each row expects a default PageQuery. 18446744073709551616 is one more than 64 bits hold and
    // must be dropped, not wrapped to 0. One empty name in a trace list rejects the whole list.
    const Case cases[] = {
        {"?seed=", {}},
        {"?seed", {}},
        {"?seed=-1", {}},
        {"?seed=12x", {}},
        {"?seed=+5", {}},
        {"?seed=18446744073709551616", {}},
        {"?seed=%zz", {}},
        {"?offline=0", {}},
        {"?offline=yes", {}},
        {"?room=", {}},
        {"?room=../etc", {}},
        {"?room=a%20b", {}},
        {"?room=" + std::string(65, 'a'), {}},
        {"?trace=o_char,", {}},
        {"?trace=,o_char", {}},
        {"?trace=a,,b", {}},
        {"?trace=%3Cscript%3E", {}},
        {"?input=%", {}},
        {"?input=%4", {}},
        {"?input=%g0", {}},
        {"?colour=red&&=&x", {}},
    };
    for (const Case& c : cases) expect_query(c);
}

TEST(PageQuery, ABadValueLeavesTheOthersTaken) {
    // Bad values stand on both sides of good ones: room=../x comes before the room that is taken,
    // and the final trace=a, must not undo trace=o_char.
    PageQuery want = seeded(7);
    want.offline = true;
    want.room = "game_world2";
    want.trace = true;
    want.trace_types = {"o_char"};
    expect_query({"?seed=7&room=../x&offline&input=%&room=game_world2&trace=o_char&trace=a,", want});
}

}  // namespace
}  // namespace qv
