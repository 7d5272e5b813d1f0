// The collision phase walks the per-type lists in place: handlers that
// create, destroy and query (which rebuilds the lists) mid-walk must not make
// it skip, repeat or reach an instance made during the phase.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

namespace qv::test {
namespace {

TEST(CollisionWalk, HandlersThatChangeTheListsMidWalkSkipNothingAndRepeatNothing) {
    struct Case {
        const char* name;
        int destroy_at;  // when meeting the n-th thing (1-based), destroy another
        int destroyed;   // which thing it destroys
        std::vector<int> met_first_frame;
    };
    const Case cases[] = {
        {"one ahead of the walk goes", 1, 3, {1, 2, 4, 5}},
        {"one behind the walk goes, the list shrinks under it", 3, 1, {1, 2, 3, 4, 5}},
        {"the one being met goes", 2, 2, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        std::vector<Instance*> things;
        std::vector<int> met;
        w.on("toucher", [&](Probe& p) {
            p.collide = [&](Probe& self, Instance& other) {
                int n = static_cast<int>(std::find(things.begin(), things.end(), &other) - things.begin()) + 1;
                met.push_back(n);
                if (n != c.destroy_at || self.engine().frame() != 0) return;
                Engine& e = self.engine();
                e.destroy(*things[static_cast<size_t>(c.destroyed - 1)]);
                things.push_back(e.create("thing", 0, 0));  // number 6: joins from the next phase
                EXPECT_EQ(e.count(e.type("thing")), 5);     // a query: the lists are rebuilt here
            };
        });
        Engine& e = w.start();
        e.create("toucher", 0, 0);
        for (int i = 0; i < 5; ++i) things.push_back(e.create("thing", 0, 0));
        e.run_frame();
        EXPECT_EQ(met, c.met_first_frame);
        met.clear();
        e.run_frame();
        std::vector<int> all = {1, 2, 3, 4, 5, 6};
        std::erase(all, c.destroyed);
        EXPECT_EQ(met, all);
    }
}

}  // namespace
}  // namespace qv::test
