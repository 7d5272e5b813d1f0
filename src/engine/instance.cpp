/*
 * Converts between an instance's hspeed and vspeed and its speed and direction, and supplies the
 * default drawing.
 */
#include "instance.hpp"

#include <cmath>

#include "engine.hpp"

namespace qv {

namespace {
constexpr double deg = 3.14159265358979323846 / 180.0;
}

double Instance::speed() const { return std::hypot(hspeed, vspeed); }

double Instance::direction() const {
    // At rest the direction is 0, so set_speed then moves right.
    if (hspeed == 0 && vspeed == 0) return 0;
    // Vspeed grows downwards, hence the minus: hspeed 0 and vspeed -3 give 90.
    double d = std::atan2(-vspeed, hspeed) / deg;
    return d < 0 ? d + 360 : d;
}

void Instance::set_motion(double direction_degrees, double s) {
    // Exact values for the eight compass directions keep integer speeds exact.
    double c = std::cos(direction_degrees * deg), n = std::sin(direction_degrees * deg);
    if (std::fmod(direction_degrees, 90.0) == 0) {
        c = std::round(c);
        n = std::round(n);
    }
    hspeed = s * c;
    vspeed = -s * n;
}

void Instance::on_draw() { engine().draw_self(*this); }

}  // namespace qv
