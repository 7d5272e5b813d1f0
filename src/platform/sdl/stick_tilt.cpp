#include "stick_tilt.hpp"

#include <algorithm>
#include <cstdlib>

namespace qv {

double tilt_from_stick(std::int16_t axis) {
    int travel = std::abs(static_cast<int>(axis));
    if (travel < stick_dead_zone) return 0;
    constexpr double full = 32767;
    // Rescaled past the dead zone so the reading does not jump when leaving it.
    double amount = std::min(1.0, (travel - stick_dead_zone) / (full - stick_dead_zone));
    return axis > 0 ? -amount : amount;
}

}  // namespace qv
