/*
 * Keeps the latest sideways angle in Module.qvTilt, which listen_to_device_orientation creates, so
 * that call has to come before device_tilt.
 */
#include "platform/web/device_tilt.hpp"

#include <emscripten.h>

namespace qv {
namespace {

EM_JS(void, js_listen, (), {
    Module.qvTilt = {seen: false, gamma: 0};
    window.addEventListener("deviceorientation", function(e) {
        // gamma is null when the device cannot supply the angle, and such an event must not count
        // as a reading.
        if (typeof e.gamma !== "number") return;
        Module.qvTilt.seen = true;
        Module.qvTilt.gamma = e.gamma;
    });
});

EM_JS(void, js_orientation_type, (char* out, int size), {
    stringToUTF8((screen.orientation && screen.orientation.type) || "", out, size);
});

}  // namespace

void listen_to_device_orientation() { js_listen(); }

std::optional<double> device_tilt() {
    if (!EM_ASM_INT({ return Module.qvTilt.seen ? 1 : 0; })) return std::nullopt;
    return tilt_from_gamma(EM_ASM_DOUBLE({ return Module.qvTilt.gamma; }));
}

Orientation screen_orientation() {
    char type[32] = {};
    js_orientation_type(type, sizeof type);
    // Where window.orientation is undefined, Number gives NaN and "| 0" turns that into 0.
    return orientation_from_screen(type, EM_ASM_INT({ return Number(window.orientation) | 0; }));
}

}  // namespace qv
