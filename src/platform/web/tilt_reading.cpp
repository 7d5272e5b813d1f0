#include "platform/web/tilt_reading.hpp"

#include <cmath>
#include <numbers>
#include <string_view>

namespace qv {

double tilt_from_gamma(double gamma_degrees) {
    if (!std::isfinite(gamma_degrees) || gamma_degrees < -90 || gamma_degrees > 90) return 0;
    return -std::sin(gamma_degrees * std::numbers::pi / 180);
}

Orientation orientation_from_screen(const char* type, int angle) {
    std::string_view t = type ? type : "";
    if (t.starts_with("portrait-secondary")) return Orientation::upside_down;
    if (t.starts_with("portrait")) return Orientation::portrait;
    if (t.starts_with("landscape")) return Orientation::landscape;
    // Compared as they are: std::abs of the lowest int, which a page can hand over, is undefined.
    if (angle == 90 || angle == -90) return Orientation::landscape;
    return angle == 180 ? Orientation::upside_down : Orientation::portrait;
}

}  // namespace qv
