#pragma once
// The phone's tilt and orientation as the browser reports them: the
// deviceorientation event's sideways angle (gamma, in degrees) and the
// screen's orientation.
#include <optional>

#include "engine/platform.hpp"

namespace qv {

// The sideways reading the fruit steers by, about -1..1: the share of gravity
// along the screen's width, negated as a phone's accelerometer gives it (tilting
// the right edge down reads negative, and the fruit moves by x -= 50 * tilt).
// Angles outside -90..90 or not numbers read as level.
double tilt_from_gamma(double gamma_degrees);

// The orientation for the screen.orientation type ("portrait-primary",
// "landscape-secondary", ...), or for the older window.orientation angle
// when the type is empty.
Orientation orientation_from_screen(const char* type, int angle);

// Starts listening to the page's orientation events.
void listen_to_device_orientation();
// The tilt reading, once the device has reported one.
std::optional<double> device_tilt();
Orientation screen_orientation();

}  // namespace qv
