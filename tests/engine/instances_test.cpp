// Creation, destruction, change of type, descendants and handles.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

namespace qv::test {
namespace {

TEST(Creation, RunsAtOnceInsideTheHandlerThatCreates) {
    TestWorld w;
    w.on("child", [](Probe& p) { p.create = [](Probe& self) { self.value = 42; }; });
    w.on("thing", [](Probe& p) {
        p.step = [](Probe& self) {
            // The child's create handler has finished by the time this call returns, which is why
            // value can be read on the next line. The cast relies on the instance being a Probe.
            auto* made = static_cast<Probe*>(self.engine().create("child", 0, 0));
            self.log().push_back("created with " + std::to_string(int(made->value)));
        };
    });
    Engine& e = w.start();
    e.create("thing", 0, 0);
    e.run_frame();
    EXPECT_EQ(w.log(), std::vector<std::string>{"created with 42"});
}

TEST(Creation, AnInstanceCreatedInAPhaseJoinsFromTheNextPhase) {
    TestWorld w;
    w.on("child", [](Probe& p) {
        p.step = [](Probe& self) { self.log().push_back("child step " + std::to_string(self.engine().frame())); };
        p.draw = [](Probe& self) { self.log().push_back("child draw " + std::to_string(self.engine().frame())); };
    });
    w.on("thing", [](Probe& p) {
        p.step = [](Probe& self) {
            // Limited to frame 0, so that one child accounts for all the entries in the log.
            if (self.engine().frame() == 0) self.engine().create("child", 0, 0);
        };
    });
    Engine& e = w.start();
    e.create("thing", 0, 0);
    e.run_frame();
    e.run_frame();
    // There is no "child step 0": the child is made during the step phase and misses the rest of
    // it, but the draw phase of the same frame comes later and includes it.
    EXPECT_EQ(w.log(), (std::vector<std::string>{"child draw 0", "child step 1", "child draw 1"}));
}

TEST(Destruction, TakesPartInNothingAfterwardsAndFreesItsHandle) {
    TestWorld w;
    w.on("thing", [](Probe& p) {
        p.destroy = [](Probe& self) { self.log().push_back("destroyed"); };
        p.step = [](Probe& self) { self.log().push_back("step"); };
    });
    w.on("toucher", [](Probe& p) {
        p.step = [](Probe& self) {
            // From the second frame on there may be nothing left to find, and first() then gives
            // null.
            if (Instance* t = self.engine().first(self.engine().type("thing"))) self.engine().destroy(*t);
        };
    });
    Engine& e = w.start();
    // Creation order matters here: the toucher steps first and destroys the thing before its turn
    // comes.
    Instance* toucher = e.create("toucher", 0, 0);
    Instance* thing = e.create("thing", 0, 0);
    // Taken while the thing is alive; after the destruction the pointer must not be used, but the
    // handle can still be asked about.
    Handle h = thing->handle();
    (void)toucher;
    e.run_frame();
    EXPECT_EQ(w.log(), std::vector<std::string>{"destroyed"});  // never stepped: destroyed earlier in the phase
    EXPECT_EQ(e.get(h), nullptr);
    // A later instance must not answer to the old handle, even if it takes over the place that was
    // freed.
    Instance* next = e.create("thing", 0, 0);
    EXPECT_FALSE(next->handle() == h);
    EXPECT_EQ(e.get(h), nullptr);
}

TEST(ChangeOfType, RunsNeitherCreationNorDestructionAndKeepsBuiltIns) {
    TestWorld w;
    w.on("thing", [](Probe& p) {
        p.create = [](Probe& self) { self.log().push_back("thing created"); };
        p.destroy = [](Probe& self) { self.log().push_back("thing destroyed"); };
    });
    w.on("child", [](Probe& p) {
        p.create = [](Probe& self) { self.log().push_back("child created"); };
        p.step = [](Probe& self) { self.log().push_back("child step"); };
    });
    Engine& e = w.start();
    // The instances before and after the changed one make a shift in the creation order visible.
    Instance* first = e.create("thing", 0, 0);
    Instance* i = e.create("thing", 30, 40);
    Instance* last = e.create("thing", 0, 0);
    i->timer[4] = 9;
    // The id and the handle are copied first, so the checks after the change need not read through
    // i, the pointer from before it.
    int id = i->id;
    Handle h = i->handle();
    // Drops the three "thing created" entries, so an empty log afterwards means the change itself
    // ran no handler.
    w.log().clear();
    Instance* changed = e.change_type(*i, e.type("child"));
    EXPECT_TRUE(w.log().empty());
    EXPECT_EQ(changed->id, id);
    EXPECT_EQ(changed->handle(), h);
    EXPECT_EQ(changed->x, 30);
    EXPECT_EQ(changed->timer[4], 9);
    EXPECT_EQ(e.get(h), changed);
    EXPECT_TRUE(e.types().is_a(changed->type, e.type("parent")));
    e.run_frame();
    // The changed instance now answers with the handlers of child; the two remaining things have
    // no step handler.
    EXPECT_EQ(w.log(), std::vector<std::string>{"child step"});
    // It keeps its place in the creation order.
    auto all = e.all_instances();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(all[1], changed);
    EXPECT_EQ(all[2], last);
}

TEST(Descendants, AQueryOrHandlerNamingAParentCoversDescendants) {
    TestWorld w;
    w.on("toucher", [](Probe& p) {
        p.collide = [](Probe& self, Instance& other) {
            self.log().push_back("touched " + self.engine().types().get(other.type).name);
        };
    });
    Engine& e = w.start();
    e.create("toucher", 0, 0);
    e.create("grandchild", 5, 5);
    e.create("wall", 5, 5);  // not a parent descendant: no handler
    Instance* probe = e.create("thing", 200, 200);
    e.create("child", 195, 195);
    // The child and the grandchild both count as parent, and both count as child; only one is a
    // grandchild. The wall and the thing belong to none of these.
    EXPECT_EQ(e.count(e.type("parent")), 2);
    EXPECT_EQ(e.count(e.type("child")), 2);
    EXPECT_EQ(e.count(e.type("grandchild")), 1);
    EXPECT_NE(e.meeting(*probe, 200, 200, e.type("parent")), nullptr);
    // The child that was met as a parent is not a grandchild: a query covers descendants, not
    // ancestors.
    EXPECT_EQ(e.meeting(*probe, 200, 200, e.type("grandchild")), nullptr);
    e.run_frame();
    // The handler logs the other instance's own type, not the parent type through which it
    // matched.
    EXPECT_EQ(w.log(), std::vector<std::string>{"touched grandchild"});
}

}  // namespace
}  // namespace qv::test
