/*
 * Filters a sound one sample a call, each filter carrying its state over to the next sample.
 */
#include "filters.hpp"

#include <algorithm>
#include <cmath>

#include "synth.hpp"

namespace snd {

Svf::Out Svf::process(double x, double cutoff_hz, double resonance) {
    // Keeps the tangent below its pole at pi / 2: the upper limit gives tan(0.45 pi), about 6.3.
    double fc = std::clamp(cutoff_hz, 10.0, sample_rate * 0.45);
    double g = std::tan(pi * fc / sample_rate);
    double k = 1.0 / std::max(0.1, resonance);
    double a1 = 1 / (1 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = x - ic2_;
    double v1 = a1 * ic1_ + a2 * v3;
    double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, x - k * v1 - v2};
}

double OnePole::lowpass(double x, double cutoff_hz) {
    double a = 1 - std::exp(-2 * pi * cutoff_hz / sample_rate);
    y_ += a * (x - y_);
    return y_;
}

}  // namespace snd
