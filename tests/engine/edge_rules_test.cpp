// Engine rules whose edge cases once had no test: a timer re-armed by an
// earlier timer's handler, and a move to contact that starts overlapping.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

namespace qv::test {
namespace {

TEST(TimerRules, ATimerReArmedByAnEarlierTimersHandlerWaitsItsNewCount) {
    TestWorld w;
    std::vector<std::pair<long, int>> fired;  // (frame, timer)
    w.on("thing", [&](Probe& p) {
        p.timer_fired = [&](Probe& self, int n) {
            fired.emplace_back(self.engine().frame(), n);
            if (n == 0 && self.engine().frame() == 0) self.timer[1] = 3;  // timer 1 was due this frame too
        };
    });
    Engine& e = w.start();
    Instance* t = e.create("thing", 0, 0);
    t->timer[0] = 1;
    t->timer[1] = 1;
    for (int i = 0; i < 5; ++i) e.run_frame();
    EXPECT_EQ(fired, (std::vector<std::pair<long, int>>{{0, 0}, {3, 1}}));
}

TEST(MoveContactRules, AnInstanceOverlappingAnotherDoesNotMoveEvenAwayFromIt) {
    struct Case {
        const char* name;
        double start_y, direction, expected_y;
    };
    // The wall's box is y 100..110; the thing's box is 10 pixels tall.
    const Case cases[] = {
        {"overlapping by half a pixel, moving away", 90.5, 90, 90.5},
        {"overlapping, moving in", 95, 270, 95},
        {"touching edge to edge, moving in", 90, 270, 90},
        {"touching edge to edge, moving away", 90, 90, 70},
    };
    for (const Case& c : cases) {
        TestWorld w;
        Engine& e = w.start();
        Instance* a = e.create("thing", 0, c.start_y);
        e.create("wall", 0, 100);
        e.move_contact_all(*a, c.direction, 20);
        EXPECT_DOUBLE_EQ(a->y, c.expected_y) << c.name;
    }
}

}  // namespace
}  // namespace qv::test
