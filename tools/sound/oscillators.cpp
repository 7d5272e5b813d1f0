#include "oscillators.hpp"

#include <cmath>

#include "synth.hpp"

namespace snd {
namespace {

// The polyBLEP correction for a unit step at phase 0, `dt` being the phase
// advance per sample.
double blep(double phase, double dt) {
    if (phase < dt) {
        double x = phase / dt;
        return x + x - x * x - 1;
    }
    if (phase > 1 - dt) {
        double x = (phase - 1) / dt;
        return x * x + x + x + 1;
    }
    return 0;
}

}  // namespace

double Oscillator::next(double hz) {
    double dt = hz / sample_rate;
    double p = phase_;
    phase_ += dt;
    phase_ -= std::floor(phase_);
    switch (wave_) {
        case Wave::sine: return std::sin(2 * pi * p);
        case Wave::triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::saw: return 2 * p - 1 - blep(p, dt);
        case Wave::square: {
            double v = p < width_ ? 1.0 : -1.0;
            double fall = p - width_;
            fall -= std::floor(fall);
            // Less the pulse's mean, so a narrow pulse adds no DC offset.
            return v + blep(p, dt) - blep(fall, dt) - (2 * width_ - 1);
        }
    }
    return 0;
}

double Noise::white() {
    // xorshift64*: small, fast and the same on every machine.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    std::uint64_t r = state_ * 0x2545F4914F6CDD1DULL;
    return static_cast<double>(r >> 11) / static_cast<double>(1ULL << 52) - 1.0;
}

double Noise::uniform(double lo, double hi) { return lo + (hi - lo) * (white() + 1) / 2; }

}  // namespace snd
