// The part of the view a frame must draw again: where its blits differ from
// the last frame's, grown over any turned or scaled blit it would cut.
#include <gtest/gtest.h>

#include "platform/sdl/frame_damage.hpp"

namespace qv {
namespace {

DrawnBlit at(float x, float y, float w, float h, double angle = 0) {
    DrawnBlit d;
    d.source = {0, 0, static_cast<int>(w), static_cast<int>(h)};
    d.dst = {x, y, w, h};
    d.angle = angle;
    d.centre = {w / 2, h / 2};
    d.reach = blit_reach(d.dst, angle, d.centre);
    d.clips_exactly = angle == 0;
    return d;
}

const SDL_Rect view{0, 0, 480, 854};

TEST(FrameDamage, TheAreaHoldsWhatChangedAndWhatItWouldCut) {
    const DrawnBlit backdrop = at(0, 0, 480, 854), coin = at(100, 100, 20, 20), moved = at(110, 100, 20, 20);
    const DrawnBlit turned = at(90, 130, 40, 40, 30), far = at(400, 800, 10, 10);
    struct Case {
        const char* what;
        std::vector<DrawnBlit> last, now;
        SDL_Rect expected;
    };
    const Case cases[] = {
        {"the same frame", {backdrop, coin}, {backdrop, coin}, {0, 0, 0, 0}},
        {"a sprite moved", {backdrop, coin}, {backdrop, moved}, {98, 98, 34, 24}},
        {"a sprite gone", {backdrop, coin, far}, {backdrop, coin}, {398, 798, 14, 14}},
        {"a tint changed", {backdrop, coin}, {backdrop, [&] { DrawnBlit d = coin; d.a = 128; return d; }()},
         {98, 98, 24, 24}},
        // The turned square's box, 40 * (cos 30 + sin 30) = 54.6 wide about its centre (110, 150).
        {"a turned sprite reaching in", {backdrop, coin, turned}, {backdrop, moved, turned}, {80, 98, 60, 82}},
        {"beyond the view", {backdrop}, {backdrop, at(470, 850, 30, 30)}, {468, 848, 12, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Rect got = changed_area(c.last, c.now, view);
        EXPECT_EQ(got.w, c.expected.w);
        if (c.expected.w == 0) continue;
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.h, c.expected.h);
    }
}

}  // namespace
}  // namespace qv
