// The fixed logic rate against monitors of every refresh rate.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sdl/frame_clock.hpp"

namespace qv {
namespace {

struct RefreshCase {
    double hz;
    double jitter;  // seconds added and taken away on alternate presents
    int most_per_present;
};

TEST(SdlFrameClock, SixtyLogicFramesASecondAtAnyRefreshRate) {
    const RefreshCase cases[] = {
        {60, 0, 1},       {60, 0.0004, 1}, {59.94, 0, 1}, {75, 0, 1}, {120, 0, 1},
        {144, 0.0003, 1}, {240, 0, 1},     {30, 0, 2},    {24, 0, 3},
    };
    for (const RefreshCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hz << " Hz, jitter " << c.jitter);
        FrameClock clock(60, 5);
        int total = 0, most = 0;
        int presents = static_cast<int>(c.hz * 10);  // ten seconds
        for (int i = 0; i < presents; ++i) {
            int n = clock.advance(1 / c.hz + (i % 2 ? c.jitter : -c.jitter));
            total += n;
            most = std::max(most, n);
        }
        EXPECT_NEAR(total, 600, 1);
        EXPECT_EQ(most, c.most_per_present);
    }
}

TEST(SdlFrameClock, VsyncJitterAtTheLogicRateNeverSkipsOrDoubles) {
    FrameClock clock(60, 5);
    const double jitter[] = {0.0005, -0.0007, 0.0003, -0.0002, 0.0006, -0.0005};
    for (int i = 0; i < 600; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(clock.advance(1 / 60.0 + jitter[i % 6]), 1);
    }
}

TEST(SdlFrameClock, ALongStallRunsAtMostTheCapAndIsNotCaughtUpLater) {
    FrameClock clock(60, 5);
    EXPECT_EQ(clock.advance(2.0), 5);
    EXPECT_EQ(clock.advance(1 / 60.0), 1);
    EXPECT_EQ(clock.advance(1 / 60.0), 1);
}

TEST(SdlFrameClock, TheRateIsASetting) {
    FrameClock clock(30, 5);
    EXPECT_DOUBLE_EQ(clock.step(), 1 / 30.0);
    EXPECT_EQ(clock.advance(1 / 60.0), 0);
    EXPECT_EQ(clock.advance(1 / 60.0), 1);
}

TEST(SdlFrameClock, UntilNextCountsDownToTheNextFrame) {
    FrameClock clock(50, 5);
    EXPECT_EQ(clock.advance(0.005), 0);
    // 15 ms to go, less the small slack that lets a frame due within it run early.
    EXPECT_GT(clock.until_next(), 0.013);
    EXPECT_LE(clock.until_next(), 0.015);
    EXPECT_EQ(clock.advance(clock.until_next()), 1);
    EXPECT_GT(clock.until_next(), 0.015);
    EXPECT_EQ(clock.advance(-1), 0);  // a counter that went backwards adds nothing
}

}  // namespace
}  // namespace qv
