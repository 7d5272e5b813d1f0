/*
 * Pays real time out in fixed steps; advance and until_next both count a step as due slack_ early.
 */
#include "frame_clock.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

FrameClock::FrameClock(int frames_per_second, int max_steps)
    : step_(1.0 / std::max(1, frames_per_second)), slack_(step_ * 0.05), max_steps_(std::max(1, max_steps)) {}

int FrameClock::advance(double elapsed_seconds) {
    accumulated_ += std::max(0.0, elapsed_seconds);
    int steps = 0;
    while (accumulated_ >= step_ - slack_ && steps < max_steps_) {
        // An early step leaves a debt: at 60 a second, 16 ms leaves about -0.67 ms, so the average
        // rate holds.
        accumulated_ -= step_;
        ++steps;
    }
    // Past the cap, keep only the phase within one frame.
    if (accumulated_ >= step_) accumulated_ = std::fmod(accumulated_, step_);
    return steps;
}

double FrameClock::until_next() const { return std::max(0.0, step_ - slack_ - accumulated_); }

}  // namespace qv
