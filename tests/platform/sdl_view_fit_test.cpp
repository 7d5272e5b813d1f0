// Where taps land in the letterboxed view, and the window's first size.
#include <gtest/gtest.h>

#include "platform/sdl/view_fit.hpp"

namespace qv {
namespace {

struct TapCase {
    const char* what;
    int window_w, window_h;
    double x, y;  // window pixels
    bool lands;
    double vx, vy;  // view pixels, when it lands
};

const TapCase tap_cases[] = {
    {"window the view's own size", 480, 854, 10, 20, true, 10, 20},
    {"double size", 960, 1708, 100, 300, true, 50, 150},
    {"wide window: tap right of the left bar", 1280, 854, 400, 0, true, 0, 0},
    {"wide window: tap inside the left bar", 1280, 854, 399, 400, false, 0, 0},
    {"wide window: tap inside the right bar", 1280, 854, 880, 400, false, 0, 0},
    {"wide window: last column of the view", 1280, 854, 879.5, 853.5, true, 479.5, 853.5},
    {"tall window: tap below the top bar", 480, 1000, 240, 73, true, 240, 0},
    {"tall window: tap in the top bar", 480, 1000, 240, 72, false, 0, 0},
    {"tall window: tap in the bottom bar", 480, 1000, 240, 927, false, 0, 0},
    // 1280 x 1024: scale 1024/854, the view 575.5 wide from x 352.2.
    {"fractional scale: the view's centre", 1280, 1024, 640, 512, true, 240, 427},
    {"fractional scale: the view's top-left corner", 1280, 1024, 352.3, 0, true, 0.063, 0},
    {"fractional scale: just left of the view", 1280, 1024, 352.1, 512, false, 0, 0},
};

TEST(SdlViewFit, WindowPixelsBecomeViewPixelsAndBarsDropTaps) {
    for (const TapCase& c : tap_cases) {
        SCOPED_TRACE(c.what);
        auto tap = window_to_view(fit_view(c.window_w, c.window_h), c.x, c.y);
        ASSERT_EQ(tap.has_value(), c.lands);
        if (!tap) continue;
        EXPECT_NEAR(tap->x, c.vx, 0.01);
        EXPECT_NEAR(tap->y, c.vy, 0.01);
    }
}

TEST(SdlViewFit, ViewIsCentredAtTheLargestScaleThatFits) {
    ViewFit wide = fit_view(1920, 1080);
    EXPECT_DOUBLE_EQ(wide.scale, 1080.0 / 854);
    EXPECT_NEAR(wide.offset_x, (1920 - 480 * 1080.0 / 854) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(wide.offset_y, 0);
    ViewFit narrow = fit_view(240, 1000);
    EXPECT_DOUBLE_EQ(narrow.scale, 0.5);
    EXPECT_DOUBLE_EQ(narrow.offset_x, 0);
    EXPECT_DOUBLE_EQ(narrow.offset_y, (1000 - 427) / 2.0);
}

TEST(SdlViewFit, ZeroSizedWindowIsNotADivisionByZero) {
    ViewFit fit = fit_view(0, 0);
    EXPECT_DOUBLE_EQ(fit.scale, 1);
    EXPECT_TRUE(window_to_view(fit, 10, 10).has_value());
}

struct SizeCase {
    int usable_w, usable_h;
    int title_bar;
    int w, h;
};

TEST(SdlViewFit, FirstWindowSizeIsTheLargestWholeScaleThatFits) {
    const SizeCase cases[] = {
        {1920, 1040, 32, 480, 854},                                // 1008/854 = 1.18: down to 1
        {1280, 1024, 32, 480, 854},  {3840, 2120, 32, 960, 1708},  // 2.44: 2
        {1200, 1800, 32, 960, 1708},                               // a tall display: 2x fits beside its title bar
        {1200, 1760, 32, 960, 1708},                               // the same with a 40-pixel panel
        {1200, 1730, 32, 480, 854},                                // 1698 is short of 2x
        {480, 3000, 0, 480, 854},                                  // width limits
        {960, 1708, 0, 960, 1708},                                 // an exact double
        {1366, 740, 32, 398, 708},                                 // too small for 1:1: 708/854 = 0.83, scaled smoothly
        {1920, 886, 32, 480, 854},                                 // 854 left: exactly 1:1
        {1920, 885, 32, 479, 853},                                 // one short: just under 1:1
        {0, 0, 32, 480, 854},                                      // no display answer: the view's own size
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.usable_w << "x" << c.usable_h);
        WindowSize s = initial_window_size(c.usable_w, c.usable_h, c.title_bar);
        EXPECT_EQ(s.w, c.w);
        EXPECT_EQ(s.h, c.h);
        EXPECT_LE(s.w, c.usable_w > 0 ? c.usable_w : s.w);
        EXPECT_LE(s.h, c.usable_h > 0 ? c.usable_h : s.h);
    }
}

}  // namespace
}  // namespace qv
