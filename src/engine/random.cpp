#include "random.hpp"

#include <chrono>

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

int Random::irandom_range(int a, int b) {
    if (b < a) std::swap(a, b);
    std::uniform_int_distribution<int> d(a, b);
    return d(gen_);
}

}  // namespace qv
