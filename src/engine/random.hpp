#pragma once
// The engine's one random generator. Seeding "from the clock" goes through
// randomize(), which a fixed seed turns into a no-op so runs replay exactly.
#include <cstdint>
#include <random>

namespace qv {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // Fixes the seed: later randomize() calls keep the sequence deterministic.
    void fix_seed(std::uint64_t s) {
        fixed_ = true;
        gen_.seed(s);
    }
    void randomize();
    // A seed for a run of its own, drawn from this generator's raw output,
    // which every C++ library gives alike for the same seed.
    std::uint64_t draw_seed() { return gen_(); }
    // Uniform real in [0, n).
    double random(double n);
    // Uniform whole number in [a, b].
    int irandom_range(int a, int b);

private:
    std::mt19937_64 gen_;
    bool fixed_ = false;
};

}  // namespace qv
