#include "random.hpp"

#include <chrono>
#include <cstdint>

namespace qv {

void Random::randomize() {
    if (fixed_) return;
    gen_.seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
              static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

double Random::random(double n) {
    std::uniform_real_distribution<double> d(0.0, 1.0);
    double r = d(gen_) * n;
    return r >= n ? 0.0 : r;  // guard the rounding edge so the result stays below n
}

// Written out rather than std::uniform_int_distribution, whose mapping each
// C++ library chooses for itself: the browser build's gave other numbers from
// the same generator, so one seed made two different games. Rejecting the
// top, uneven slice of the generator's range keeps every value equally likely.
int Random::irandom_range(int a, int b) {
    if (b < a) std::swap(a, b);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t v;
    do v = gen_();
    while (v >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(v % span));
}

}  // namespace qv
