#pragma once
// The phone's tilt and orientation as the browser reports them: the
// deviceorientation event's sideways angle (gamma, in degrees) and the
// screen's orientation, read through tilt_reading.hpp.
#include <optional>

#include "engine/platform.hpp"
#include "platform/web/tilt_reading.hpp"

namespace qv {

// Starts listening to the page's orientation events.
void listen_to_device_orientation();
// The tilt reading, once the device has reported one.
std::optional<double> device_tilt();
Orientation screen_orientation();

}  // namespace qv
