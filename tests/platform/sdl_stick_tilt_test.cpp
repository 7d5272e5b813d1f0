// A controller stick as the tilt reading.
#include <gtest/gtest.h>

#include "platform/sdl/stick_tilt.hpp"

namespace qv {
namespace {

TEST(SdlStickTilt, DeadZoneThenALinearReadingWithTheStickSignNegated) {
    struct Case {
        std::int16_t axis;
        double tilt;
    };
    const Case cases[] = {
        {0, 0},        {7999, 0},     {-7999, 0}, {8000, 0},  // inside and at the dead zone's edge
        {20384, -0.5}, {-20384, 0.5},                         // halfway past it
        {32767, -1},   {-32768, 1},                           // full travel; -32768 does not pass 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        EXPECT_NEAR(tilt_from_stick(c.axis), c.tilt, 1e-4);
    }
}

TEST(SdlStickTilt, PushingRightMovesTheFruitRight) {
    double x = 240;
    x -= 50 * tilt_from_stick(30000);  // the fruit's own tilt step
    EXPECT_GT(x, 240);
}

}  // namespace
}  // namespace qv
