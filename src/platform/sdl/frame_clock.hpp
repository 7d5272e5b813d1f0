#pragma once
// The fixed logic rate: real time goes into an accumulator and comes out as
// whole logic frames, whatever rate the monitor presents at.
namespace qv {

class FrameClock {
public:
    // `max_steps`: the most logic frames one call may ask for; a longer stall
    // (a debugger, a dragged window) is dropped instead of replayed at speed.
    FrameClock(int frames_per_second, int max_steps);

    // Adds the real time since the last call and returns how many logic
    // frames are due now.
    int advance(double elapsed_seconds);
    // Real time until the next logic frame is due; 0 when it is due already.
    double until_next() const;
    double step() const { return step_; }

private:
    double step_;
    double slack_;  // a frame this close to due runs now, so vsync jitter does not split frames 0/2
    int max_steps_;
    double accumulated_ = 0;
};

}  // namespace qv
