// Rooms: when a change takes effect, the persistent controller, restart, the
// view, and the room file format.
#include <gtest/gtest.h>

#include <sstream>

#include "support/test_world.hpp"

namespace qv::test {
namespace {

TEST(Rooms, AChangeTakesEffectAtTheEndOfTheFrameThatAskedForIt) {
    TestWorld w;
    w.on("thing", [](Probe& p) {
        p.step = [](Probe& self) {
            self.engine().goto_room("two");
            self.log().push_back("asked");
        };
        p.draw = [](Probe& self) { self.log().push_back("drawn in " + self.engine().room().name); };
    });
    Engine& e = w.start();
    e.create("thing", 0, 0);
    e.run_frame();
    EXPECT_EQ(w.log(), (std::vector<std::string>{"asked", "drawn in one"})) << "the whole frame ran in one";
    EXPECT_EQ(e.room().name, "two");
    // The thing does not persist and room two places nothing, so the change leaves no instance
    // behind.
    EXPECT_EQ(e.instance_count(), 0u);
}

TEST(Rooms, ThePersistentControllerSurvivesRoomChangesAndRestarts) {
    TestWorld w;
    // value counts the keeper's steps across rooms: one in each of the three frames makes 3. A
    // keeper created anew on the way would have started over.
    w.on("keeper", [](Probe& p) { p.step = [](Probe& self) { self.value += 1; }; });
    RoomDef three{.name = "three", .instances = {{"thing", 1, 1}}};
    Engine& e = w.start("one", {three});
    Instance* keeper = e.create("keeper", 0, 0);
    Handle h = keeper->handle();
    e.create("thing", 0, 0);
    e.goto_next_room();
    e.run_frame();  // enters two, steps there
    e.goto_room("three");
    e.run_frame();
    e.restart_room();
    e.run_frame();
    EXPECT_EQ(e.room().name, "three");
    // The same handle and the same address: the keeper is carried over, not copied or rebuilt.
    ASSERT_EQ(e.get(h), keeper);
    EXPECT_EQ(static_cast<Probe*>(keeper)->value, 3);
    EXPECT_EQ(e.count(e.type("thing")), 1);  // the restart placed the room's thing anew, once
    EXPECT_EQ(e.count(e.type("keeper")), 1);
}

TEST(Rooms, TheCanvasHearsOfEveryRoomBegun) {
    TestWorld w;
    Engine& e = w.start();
    EXPECT_EQ(w.canvas.rooms_started(), 1) << "the first room";
    e.goto_room("two");
    // goto_room only records the request, so the canvas has heard nothing yet.
    EXPECT_EQ(w.canvas.rooms_started(), 1) << "not before the change takes effect";
    e.run_frame();
    e.restart_room();
    e.run_frame();
    EXPECT_EQ(w.canvas.rooms_started(), 3) << "the change, then the restart";
    // A frame with no change pending must not announce a room again.
    e.run_frame();
    EXPECT_EQ(w.canvas.rooms_started(), 3);
}

TEST(Rooms, NextRoomFollowsTheOrderAndStopsAtTheEnd) {
    TestWorld w;
    Engine& e = w.start();
    e.goto_next_room();
    e.run_frame();
    e.run_frame();
    EXPECT_EQ(e.room().name, "two");
    e.goto_next_room();  // two is the last room: nothing happens
    e.run_frame();
    EXPECT_EQ(e.room().name, "two");
}

TEST(Rooms, TheViewFollowsItsInstanceWithinTheRoom) {
    TestWorld w;
    RoomDef tall{.name = "tall",
                 .width = 480,
                 .height = 5000,
                 .view = {.x = 0, .y = 0, .follow = "thing", .hborder = 0, .vborder = 427},
                 .instances = {{"thing", 240, 4900}}};
    Engine& e = w.start("tall", {tall});
    // The border of 427 is half the view's height of 854, which keeps the instance centred. At y
    // 4900 the top would be 4900 - 427 = 4473, beyond the last allowed 5000 - 854 = 4146. The view
    // is already placed before the first frame runs.
    EXPECT_EQ(e.view().y, 5000 - 854);  // clamped to the room's bottom
    // Moves the instance directly; the view catches up during the next frame, and at 2000 - 427 =
    // 1573 it is clear of both ends of the room.
    e.first(e.type("thing"))->y = 2000;
    e.run_frame();
    EXPECT_EQ(e.view().y, 2000 - 427);
}

TEST(RoomFile, ReadsSizeViewAndPlacements) {
    std::istringstream in(
        "# a test room\nname demo\nsize 480 2000\nview 0 1146 480 854 follow thing 0 427\n"
        "thing 10 20\nwall 30.5 -4\n");
    // The second argument serves as the room's name if the file gives none; here the name line
    // wins.
    RoomDef r = parse_room(in, "fallback");
    EXPECT_EQ(r.name, "demo");
    EXPECT_EQ(r.height, 2000);
    EXPECT_EQ(r.view.y, 1146);
    EXPECT_EQ(r.view.follow, "thing");
    EXPECT_EQ(r.view.vborder, 427);
    ASSERT_EQ(r.instances.size(), 2u);
    EXPECT_EQ(r.instances[1].type, "wall");
    EXPECT_EQ(r.instances[1].x, 30.5);
}

TEST(RoomFile, RefusesWhatItCannotRead) {
    // Besides missing and surplus fields, these cover numbers that parse only in part or not
    // usefully: nan, 1e999, which overflows a double, a fractional size, and a size or view extent
    // out of range.
    const char* bad[] = {"size 480\n",       "size 0 10\n",        "thing 10\n",
                         "thing 10 abc\n",   "thing 10 20 30\n",   "view 0 0 480 854 follow\n",
                         "thing nan 3\n",    "thing 1e999 3\n",    "size 480 1e12\n",
                         "size 480.5 854\n", "view 0 0 -480 854\n"};
    for (const char* text : bad) {
        std::istringstream in(text);
        EXPECT_THROW(parse_room(in, "bad"), std::runtime_error) << text;
    }
}

TEST(Rooms, UnknownTypeInARoomIsRefusedWhenAdded) {
    TestWorld w;
    Engine& e = w.start();
    // The type name is checked when the room is added, so a misspelt one fails here and not on
    // entering the room.
    EXPECT_THROW(e.add_room({.name = "x", .instances = {{"no_such_type", 0, 0}}}), std::runtime_error);
    // An unknown room is refused by the call itself, without waiting for the end of a frame.
    EXPECT_THROW(e.goto_room("no_such_room"), std::runtime_error);
}

}  // namespace
}  // namespace qv::test
