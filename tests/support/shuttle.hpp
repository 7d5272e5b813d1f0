#pragma once
// Where something that shuttles sideways on its timers (a moving platform, an
// enemy) will be a number of frames from now, read from its speed, its running
// timer and its pattern.
#include <algorithm>

#include "engine/engine.hpp"

namespace qv::test {

class Shuttle {
public:
    // speed and leg: the type's figures (2 and 60 for a moving platform, for
    // example); they tell how a shuttle that has not set off yet will move.
    Shuttle(Instance& inst, double speed, int leg) : x_(inst.x), speed_(inst.hspeed), leg_(leg) {
        for (int n = 0; n <= 3; ++n)
            if (inst.timer[static_cast<size_t>(n)] > 0) first_run_ = inst.timer[static_cast<size_t>(n)] - 1;
        constexpr size_t start_timer = 11;
        if (speed_ == 0 && inst.timer[start_timer] > 0) {
            // Timer 11 fires, the next frame the first leg starts: left for pattern 1.
            double move = 1;
            read_number_field(inst, "move", move);
            wait_ = inst.timer[start_timer];
            speed_ = move == 1 ? -speed : speed;
            first_run_ = leg;
        }
    }

    // The x after n more frames of motion.
    double after(int n) const {
        if (speed_ == 0) return x_;
        n -= std::min(n, wait_);
        if (first_run_ < 0) return x_ + speed_ * n;  // no timer: it keeps going
        int run = std::min(n, first_run_);
        double pos = x_ + speed_ * run;
        double s = speed_;
        for (n -= run; n > 0; n -= run) {
            s = -s;
            run = std::min(n, leg_);
            pos += s * run;
        }
        return pos;
    }

private:
    double x_;
    double speed_;
    int leg_;
    int wait_ = 0;        // frames still standing before it sets off
    int first_run_ = -1;  // frames at the present speed before the first turn
};

}  // namespace qv::test
