// The frame's phase order as the game relies on it: timers, input, steps,
// motion, collisions, animation, drawing.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

namespace qv::test {
namespace {

TEST(FrameOrder, TimerChangeIsSeenBySameFrameStepsCollisionChangeByNextFrames) {
    TestWorld w;
    // The handlers talk to each other through value alone: the timer writes 1, the collision
    // writes 2, and the step logs what it finds. The log therefore shows which writer ran before
    // which step.
    w.on("toucher", [](Probe& p) {
        p.create = [](Probe& self) { self.timer[0] = 1; };
        p.timer_fired = [](Probe& self, int) { self.value = 1; };
        p.step = [](Probe& self) { self.log().push_back("step sees " + std::to_string(int(self.value))); };
        p.collide = [](Probe& self, Instance&) { self.value = 2; };
    });
    Engine& e = w.start();
    e.create("toucher", 0, 0);
    e.run_frame();            // timer fires before the step: the step sees 1; then the collision-free frame
    e.create("thing", 0, 0);  // now something to touch
    e.run_frame();            // the step still sees 1; the collision handler writes 2 after it
    e.run_frame();            // the next frame's step sees 2
    // Were collisions handled before steps, the second entry would already be 2.
    EXPECT_EQ(w.log(), (std::vector<std::string>{"step sees 1", "step sees 1", "step sees 2"}));
}

TEST(FrameOrder, PhasesRunInTheGameOrder) {
    TestWorld w;
    w.on("toucher", [](Probe& p) {
        p.create = [](Probe& self) {
            self.timer[3] = 1;
            self.sprite_index = self.engine().sprite("spr_anim");
            self.image_speed = 4;  // ends its animation every frame
            // Motion shows up in the log through x: the step still sees 0 and the collision sees
            // 1, which places the move between the two.
            self.hspeed = 1;
        };
        p.timer_fired = [](Probe& self, int) { self.log().push_back("timer"); };
        p.key = [](Probe& self, int) { self.log().push_back("key"); };
        p.tap = [](Probe& self) { self.log().push_back("tap"); };
        p.step = [](Probe& self) { self.log().push_back("step x=" + std::to_string(int(self.x))); };
        p.collide = [](Probe& self, Instance&) { self.log().push_back("collision x=" + std::to_string(int(self.x))); };
        p.animation_end = [](Probe& self) { self.log().push_back("animation end"); };
        p.draw = [](Probe& self) { self.log().push_back("draw"); };
    });
    w.input.add(0, {ScriptedInput::Entry::Kind::down, 39});
    // The point (5, 5) lies inside the toucher's box at (0, 0), so the tap reaches its handler.
    w.input.add(0, {ScriptedInput::Entry::Kind::tap, 5, 5});
    Engine& e = w.start();
    e.create("toucher", 0, 0);
    // Needed for the collision entry; the thing has no handlers here and adds nothing to the log
    // itself.
    e.create("thing", 0, 0);
    e.run_frame();
    EXPECT_EQ(w.log(),
              (std::vector<std::string>{"timer", "key", "tap", "step x=0", "collision x=1", "animation end", "draw"}));
}

TEST(Timers, FireOnceNFramesLaterAndRestartWhenSetAgain) {
    struct Case {
        const char* name;
        int set_to;
        int reset_at_frame;  // -1: never
        int expected_fire_frame;
    };
    // Frames count from 0 and the first one already counts the timer down, so a timer set to 5 at
    // creation fires in frame 4. Set to 5 again in the step of frame 2, after that frame's timers
    // have run, it counts down in frames 3 to 7 and fires in 7.
    const Case cases[] = {
        {"one frame", 1, -1, 0},
        {"five frames", 5, -1, 4},
        {"restarted after two frames", 5, 2, 7},
    };
    for (const Case& c : cases) {
        TestWorld w;
        w.on("thing", [&](Probe& p) {
            p.create = [&](Probe& self) { self.timer[7] = c.set_to; };
            p.step = [&](Probe& self) {
                // With -1 this never holds, since frames start at 0.
                if (self.engine().frame() == c.reset_at_frame) self.timer[7] = c.set_to;
            };
            p.timer_fired = [](Probe& self, int n) {
                self.log().push_back(std::to_string(n) + "@" + std::to_string(self.engine().frame()));
            };
        });
        Engine& e = w.start();
        e.create("thing", 0, 0);
        // Twelve frames run well past the latest expected firing in frame 7, so a timer that fired
        // again, or an old count that survived the restart, would add a second entry.
        for (int f = 0; f < 12; ++f) e.run_frame();
        EXPECT_EQ(w.log(), std::vector<std::string>{"7@" + std::to_string(c.expected_fire_frame)}) << c.name;
    }
}

TEST(Timers, ATimerSetByAnotherTimerIsNotCountedInTheSameFrame) {
    // Timer 0 sets timer 1 to 60: timer 1 must fire 60 frames later, not 59.
    TestWorld w;
    w.on("thing", [](Probe& p) {
        p.create = [](Probe& self) { self.timer[0] = 1; };
        p.timer_fired = [](Probe& self, int n) {
            self.log().push_back(std::to_string(n) + "@" + std::to_string(self.engine().frame()));
            // Timer 1 comes after timer 0 in the same phase. If the new 60 were counted down at
            // once in frame 0, it would fire in frame 59; counting from frame 1 on, it fires in
            // frame 60.
            if (n == 0) self.timer[1] = 60;
        };
    });
    Engine& e = w.start();
    e.create("thing", 0, 0);
    for (int f = 0; f < 70; ++f) e.run_frame();
    EXPECT_EQ(w.log(), (std::vector<std::string>{"0@0", "1@60"}));
}

TEST(Motion, SpeedAndDirectionMoveAfterTheSteps) {
    TestWorld w;
    Engine& e = w.start();
    struct Case {
        double direction, speed, dx, dy;
    };
    // Directions are in degrees, anticlockwise from the right, while y grows downward: 90 at speed
    // 3 gives dy -3. At 45 and speed 2 each axis gets 2 x 0.7071 = 1.4142.
    for (Case c : {Case{0, 2, 2, 0}, Case{90, 3, 0, -3}, Case{180, 2, -2, 0}, Case{270, 4, 0, 4},
                   Case{45, 2, 1.41421356, -1.41421356}}) {
        Instance* i = e.create("thing", 100, 100);
        i->set_motion(c.direction, c.speed);
        e.run_frame();
        // The diagonal's expected values are rounded to eight decimals, so an exact comparison
        // would fail.
        EXPECT_NEAR(i->x, 100 + c.dx, 1e-6) << c.direction;
        EXPECT_NEAR(i->y, 100 + c.dy, 1e-6) << c.direction;
        EXPECT_NEAR(i->speed(), c.speed, 1e-9);
        e.destroy(*i);
    }
}

}  // namespace
}  // namespace qv::test
