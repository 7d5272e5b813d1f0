#pragma once
// A game controller's left stick as the tilt reading the fruit steers by.
#include <cstdint>

namespace qv {

// Stick travel below this counts as centred: worn sticks rest a little off zero.
inline constexpr int stick_dead_zone = 8000;

// About -1..1, 0 inside the dead zone and rising from 0 at its edge. The sign
// is the stick's negated: the fruit moves by x -= 50 * tilt, so pushing the
// stick right moves it right.
double tilt_from_stick(std::int16_t axis);

}  // namespace qv
