// Deactivated instances take part in no phase and no query, by type or by region.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

namespace qv::test {
namespace {

TEST(Deactivation, AnInactiveInstanceTakesPartInNoPhaseAndNoQuery) {
    TestWorld w;
    w.on("thing", [](Probe& p) {
        p.create = [](Probe& self) {
            // Set while the thing is still active, these leave a trace if a phase lets it through
            // later: a timer at 1 fires in the next frame, and a speed of 3 moves x from 0 to 3.
            self.timer[0] = 1;
            self.hspeed = 3;
            self.sprite_index = self.engine().sprite("spr_anim");
            self.image_speed = 4;
        };
        p.step = [](Probe& self) { self.log().push_back("step"); };
        p.timer_fired = [](Probe& self, int) { self.log().push_back("timer"); };
        p.key = [](Probe& self, int) { self.log().push_back("key"); };
        p.tap = [](Probe& self) { self.log().push_back("tap"); };
        p.animation_end = [](Probe& self) { self.log().push_back("animation end"); };
        p.draw = [](Probe& self) { self.log().push_back("draw"); };
        p.collide = [](Probe& self, Instance&) { self.log().push_back("collision"); };
    });
    w.on("toucher", [](Probe& p) { p.collide = [](Probe& self, Instance&) { self.log().push_back("touched"); }; });
    // Both inputs are for frame 0, when the thing is inactive, so the second frame logs neither a
    // key nor a tap.
    w.input.add(0, {ScriptedInput::Entry::Kind::down, 37});
    w.input.add(0, {ScriptedInput::Entry::Kind::tap, 5, 5});
    Engine& e = w.start();
    Instance* thing = e.create("thing", 0, 0);
    Instance* toucher = e.create("toucher", 0, 0);
    e.deactivate_type(e.type("thing"));
    e.run_frame();
    EXPECT_TRUE(w.log().empty());
    EXPECT_EQ(thing->x, 0);         // no motion
    EXPECT_EQ(thing->timer[0], 1);  // its timer stood still
    // Both stand at (0, 0), so only the inactive state keeps the thing from being met.
    EXPECT_EQ(e.meeting(*toucher, 0, 0, e.type("thing")), nullptr);
    EXPECT_EQ(e.first(e.type("thing")), nullptr);
    EXPECT_EQ(e.count(e.type("thing")), 0);
    EXPECT_TRUE(e.at_point(5, 5).size() == 1 && e.at_point(5, 5)[0] == toucher);
    EXPECT_TRUE(e.place_empty(*toucher, 0, 0));
    // Activated again, it takes part from the next phase on.
    e.activate_type(e.type("thing"));
    // The timer still holds 1, so it fires in this frame as if the inactive one had not passed.
    e.run_frame();
    EXPECT_EQ(w.log(), (std::vector<std::string>{"timer", "step", "touched", "animation end", "draw"}));
}

TEST(Deactivation, ByTypeCoversDescendants) {
    TestWorld w;
    Engine& e = w.start();
    Instance* a = e.create("child", 0, 0);
    Instance* b = e.create("grandchild", 0, 0);
    Instance* c = e.create("thing", 0, 0);
    e.deactivate_type(e.type("parent"));
    EXPECT_FALSE(a->active());
    EXPECT_FALSE(b->active());
    EXPECT_TRUE(c->active());
    // A grandchild descends from child, so this wakes both, though they were put to sleep through
    // parent.
    e.activate_type(e.type("child"));
    EXPECT_TRUE(a->active() && b->active());
}

TEST(Deactivation, ActivatingARegionWakesExactlyWhatMeetsIt) {
    struct Case {
        const char* name;
        double y;  // the thing's box spans y .. y + 10
        bool active;
    };
    // The region reaches from y 100 to 100 + 854 = 954, and its bottom edge counts. A box at 91
    // ends at 101, one pixel inside; one at 955 misses by a pixel; one at 80 ends at 90, short of
    // the top.
    const Case cases[] = {
        {"inside", 400, true},
        {"reaching into the top edge", 91, true},
        {"only touching the bottom edge", 954, true},
        {"wholly below", 955, false},
        {"wholly above", 80, false},
        {"far below, in another band", 5000, false},
    };
    for (const Case& c : cases) {
        TestWorld w;
        RoomDef tall{.name = "tall", .width = 480, .height = 10000};
        Engine& e = w.start("tall", {tall});
        Instance* t = e.create("thing", 100, c.y);
        // Without this, the cases that expect an active instance would pass whatever the region
        // did.
        e.deactivate(*t);
        e.activate_region(0, 100, 480, 854);
        EXPECT_EQ(t->active(), c.active) << c.name;
    }
}

TEST(Deactivation, ByRegionInsideOrOutside) {
    TestWorld w;
    Engine& e = w.start();
    Instance* in = e.create("thing", 50, 50);
    Instance* out = e.create("thing", 300, 300);
    // The last argument picks the side: false deactivates what lies outside the region, true what
    // lies inside.
    e.deactivate_region(0, 0, 100, 100, false);
    EXPECT_TRUE(in->active());
    EXPECT_FALSE(out->active());
    // Wakes both again; otherwise out would still be inactive from the first call and its last
    // check would fail.
    e.activate_region(0, 0, 480, 854);
    e.deactivate_region(0, 0, 100, 100, true);
    EXPECT_FALSE(in->active());
    EXPECT_TRUE(out->active());
}

TEST(Deactivation, RepeatedDeactivateAndActivateKeepsOneEntryPerInstance) {
    // The follower deactivates and reactivates what is in view every frame;
    // nothing may pile up.
    TestWorld w;
    RoomDef tall{.name = "tall", .width = 480, .height = 4000};
    Engine& e = w.start("tall", {tall});
    for (int i = 0; i < 50; ++i) e.create("thing", i * 9, i * 60.0);
    // The region's top moves from 0 to 1990. The first pass wakes the fifteen things at y 0 to
    // 840; the last reaches down to 2844, so those at 2880 and 2940 stay inactive for the whole
    // loop.
    for (int f = 0; f < 200; ++f) {
        e.deactivate_type(e.type("thing"));
        e.activate_region(0, f * 10.0, 480, 854);
        e.run_frame();
    }
    // Covers the whole room, so the things the loop left inactive are counted too.
    e.activate_region(0, 0, 480, 4000);
    EXPECT_EQ(e.count(e.type("thing")), 50);
    EXPECT_EQ(e.active_count(), 50u);
}

}  // namespace
}  // namespace qv::test
