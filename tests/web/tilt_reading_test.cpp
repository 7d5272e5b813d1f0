// The browser's sensor readings as the game takes them: a sideways angle
// gives the phone's tilt, anything that is not one reads level, and every
// screen orientation the browser can name maps to the game's.
#include "platform/web/tilt_reading.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace {

TEST(TiltReading, TheSidewaysAngleGivesTheShareOfGravityAcrossTheScreen) {
    struct Case {
        double gamma, tilt;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {0, 0},   {30, -0.5}, {-30, 0.5}, {90, -1}, {-90, 1},  {90.001, 0},
        {-91, 0}, {180, 0},   {nan, 0},   {inf, 0}, {-inf, 0}, {1e308, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(tilt_from_gamma(c.gamma), c.tilt, 1e-12) << c.gamma;
}

TEST(TiltReading, EveryScreenOrientationMapsToTheGames) {
    struct Case {
        const char* type;
        int angle;
        Orientation want;
    };
    const Case cases[] = {
        {"portrait-primary", 0, Orientation::portrait},
        {"portrait-secondary", 0, Orientation::upside_down},
        {"landscape-primary", 0, Orientation::landscape},
        {"landscape-secondary", 0, Orientation::landscape},
        // The type wins over the older angle.
        {"portrait-primary", 90, Orientation::portrait},
        // No type, or one no browser sends: the angle decides.
        {"", 90, Orientation::landscape},
        {"", -90, Orientation::landscape},
        {"", 180, Orientation::upside_down},
        {"", 0, Orientation::portrait},
        {nullptr, 90, Orientation::landscape},
        {"sideways", 45, Orientation::portrait},
        {"", std::numeric_limits<int>::min(), Orientation::portrait},
        {"", std::numeric_limits<int>::max(), Orientation::portrait},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orientation_from_screen(c.type, c.angle), c.want) << (c.type ? c.type : "null") << ' ' << c.angle;
}

}  // namespace
}  // namespace qv
