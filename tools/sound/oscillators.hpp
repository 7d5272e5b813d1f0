#pragma once
// Oscillators that keep their phase from sample to sample, so a gliding
// pitch bends smoothly, and a seeded noise source, so every build writes the
// same bytes.
#include <cstdint>

namespace snd {

enum class Wave { sine, triangle, square, saw };

class Oscillator {
public:
    explicit Oscillator(Wave wave, double pulse_width = 0.5) : wave_(wave), width_(pulse_width) {}
    // One sample at `hz`, about -1..1. Square and saw edges are smoothed
    // (polyBLEP) so high notes do not alias into a harsh buzz.
    double next(double hz);

private:
    Wave wave_;
    double width_;
    double phase_ = 0;  // 0..1
};

class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed ? seed : 1) {}
    double white();  // uniform -1..1
    double uniform(double lo, double hi);

private:
    std::uint64_t state_;
};

}  // namespace snd
