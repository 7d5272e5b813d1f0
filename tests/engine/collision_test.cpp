// The collision queries the fruit uses, and taps.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

namespace qv::test {
namespace {

// Checks overlap queries, contact movement and tap delivery in a small test world where a thing
// and a wall are each 10 pixels square. The tests start the world, place instances by hand and
// then either query the engine directly or run one frame so that scripted taps reach their
// handlers. Boxes that only share an edge do not count as meeting, and most of the expected
// numbers rest on that.
TEST(Collision, MeetingAtAnOffset) {
    TestWorld w;
    Engine& e = w.start();
    Instance* a = e.create("thing", 0, 0);  // box 0..10
    e.create("wall", 0, 20);                // box 20..30
    struct Case {
        double dy;
        bool meets;
    };
    // At 10 the box spans 10..20 and only touches the wall; at 10.5 it reaches 20.5 and overlaps.
    // At 30 it touches the wall's far edge.
    for (Case c : {Case{0, false}, Case{10, false}, Case{10.5, true}, Case{19, true}, Case{30, false}})
        EXPECT_EQ(e.meeting(*a, 0, c.dy, e.type("wall")) != nullptr, c.meets) << c.dy;
}

TEST(Collision, PlaceFreeLooksOnlyAtSolids) {
    TestWorld w;
    Engine& e = w.start();
    Instance* a = e.create("thing", 0, 0);
    e.create("thing", 50, 0);  // not solid
    e.create("wall", 100, 0);
    EXPECT_TRUE(e.place_free(*a, 50, 0));
    // At 95 the box spans 95..105 and overlaps the wall, which starts at 100.
    EXPECT_FALSE(e.place_free(*a, 95, 0));
    // The same spot as the first check: place_empty also counts the thing that is not solid.
    EXPECT_FALSE(e.place_empty(*a, 50, 0));
}

TEST(Collision, MoveToContactStopsAtTheLastFreePositionWithinTheLimit) {
    struct Case {
        const char* name;
        double start_y, limit, expected_y;
    };
    // The wall's box starts at y = 100; a 10-pixel box stops with its bottom at 100.
    const Case cases[] = {
        {"reaches contact", 80, 30, 90},
        {"limit stops it first", 80, 5, 85},
        {"already touching: no move", 95, 30, 95},
        {"fractional start keeps its fraction", 80.5, 30, 89.5},
    };
    for (const Case& c : cases) {
        TestWorld w;
        Engine& e = w.start();
        Instance* a = e.create("thing", 0, c.start_y);
        e.create("wall", 0, 100);
        // Direction 270 is down, towards larger y.
        e.move_contact_all(*a, 270, c.limit);
        EXPECT_DOUBLE_EQ(a->y, c.expected_y) << c.name;
    }
}

TEST(Collision, MirroredSpriteMirrorsItsBox) {
    TestWorld w;
    Engine& e = w.start();
    Instance* a = e.create("thing", 50, 0);
    // The box flips about x = 50, from 50..60 to 40..50.
    a->image_xscale = -1;
    Box b = e.box(*a);
    EXPECT_EQ(b.left, 40);
    EXPECT_EQ(b.right, 50);
}

TEST(Taps, ATapReachesEveryInstanceUnderThePoint) {
    TestWorld w;
    w.on("thing",
         [](Probe& p) { p.tap = [](Probe& self) { self.log().push_back("tap " + std::to_string(self.id)); }; });
    // The point (5, 5) lies in both boxes, 0..10 and 2..12, so both handlers must run, in creation
    // order.
    w.input.add(0, {ScriptedInput::Entry::Kind::tap, 5, 5});
    Engine& e = w.start();
    Instance* a = e.create("thing", 0, 0);
    Instance* b = e.create("thing", 2, 2);
    e.create("thing", 100, 100);  // not under the point
    e.create("ghost", 5, 5);      // no collision area: cannot be tapped
    e.run_frame();
    EXPECT_EQ(w.log(), (std::vector<std::string>{"tap " + std::to_string(a->id), "tap " + std::to_string(b->id)}));
}

TEST(Taps, ATapIsInViewPixelsAndFindsRoomPositionsThroughTheView) {
    TestWorld w;
    w.on("thing", [](Probe& p) { p.tap = [](Probe& self) { self.log().push_back("tapped"); }; });
    w.input.add(0, {ScriptedInput::Entry::Kind::tap, 5, 5});
    // The view starts at y = 1000, so a tap at view y 5 lands at room y 1005, inside the thing's
    // 1000..1010. Taken as a room position it would miss.
    RoomDef tall{.name = "tall", .width = 480, .height = 3000, .view = {.x = 0, .y = 1000}};
    Engine& e = w.start("tall", {tall});
    e.create("thing", 0, 1000);
    e.run_frame();
    EXPECT_EQ(w.log(), std::vector<std::string>{"tapped"});
}

}  // namespace
}  // namespace qv::test
