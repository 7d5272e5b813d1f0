#pragma once
// The layout tool's own random numbers: a fixed seed gives the same rooms on
// every machine and compiler (the standard distributions promise no such thing).
#include <cstdint>

namespace layout {

class LayoutRandom {
public:
    explicit LayoutRandom(std::uint64_t seed) : state_(seed) {}
    // Uniform real in [a, b).
    double uniform(double a, double b) { return a + (b - a) * unit(); }
    // Uniform whole number in [a, b].
    int whole(int a, int b) { return a + static_cast<int>(unit() * (b - a + 1)); }
    bool chance(double p) { return unit() < p; }

private:
    // splitmix64: small, fast and well mixed.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    std::uint64_t state_;
};

}  // namespace layout
