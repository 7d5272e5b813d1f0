#pragma once
// What the browser's sensor readings mean to the game: the tilt from the
// deviceorientation event's sideways angle and the orientation from the
// screen's orientation type, both taken from outside and so checked here.
#include "engine/platform.hpp"

namespace qv {

// The sideways reading the fruit steers by, about -1..1: the share of gravity
// along the screen's width, negated as a phone's accelerometer gives it (tilting
// the right edge down reads negative, and the fruit moves by x -= 50 * tilt).
// Angles outside -90..90 or not numbers read as level.
double tilt_from_gamma(double gamma_degrees);

// The orientation for the screen.orientation type ("portrait-primary",
// "landscape-secondary", ...), or for the older window.orientation angle
// when the type is empty or unknown.
Orientation orientation_from_screen(const char* type, int angle);

}  // namespace qv
