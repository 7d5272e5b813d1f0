// The parts of the view a frame must draw again: where its blits differ from
// the last frame's, kept apart when far from each other, grown over any turned
// or scaled blit they would cut.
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

// A mostly clear page drawn at its own size changes only its ink boxes.
DrawnBlit sprinkles(float x, float y) {
    DrawnBlit d = at(x, y, 480, 640);
    d.paints = {blit_reach({x + 16, y + 16, 16, 16}, 0, {}), blit_reach({x + 400, y + 600, 32, 16}, 0, {})};
    return d;
}

TEST(FrameDamage, ThePartsHoldWhatChangedAndWhatTheyWouldCut) {
    const DrawnBlit backdrop = at(0, 0, 480, 854), coin = at(100, 100, 20, 20), moved = at(110, 100, 20, 20);
    const DrawnBlit turned = at(90, 130, 40, 40, 30), far = at(400, 800, 10, 10);
    // Thirty sprites 400 pixels apart on a large view, each a pixel lower.
    std::vector<DrawnBlit> many_last{backdrop}, many_now{backdrop};
    for (int i = 0; i < 30; ++i) {
        const float x = static_cast<float>(i % 6 * 400), y = static_cast<float>(i / 6 * 400);
        many_last.push_back(at(x, y, 8, 8));
        many_now.push_back(at(x, y + 1, 8, 8));
    }
    struct Case {
        const char* what;
        std::vector<DrawnBlit> last, now;
        std::vector<SDL_Rect> expected;
        SDL_Rect view = qv::view;
    };
    const Case cases[] = {
        {"the same frame", {backdrop, coin}, {backdrop, coin}, {}},
        {"a sprite moved", {backdrop, coin}, {backdrop, moved}, {{98, 98, 34, 24}}},
        {"a sprite gone", {backdrop, coin, far}, {backdrop, coin}, {{398, 798, 14, 14}}},
        {"a tint changed",
         {backdrop, coin},
         {backdrop,
          [&] {
              DrawnBlit d = coin;
              d.a = 128;
              return d;
          }()},
         {{98, 98, 24, 24}}},
        // The turned square's box, 40 * (cos 30 + sin 30) = 54.6 wide about its centre (110, 150).
        {"a turned sprite reaching in", {backdrop, coin, turned}, {backdrop, moved, turned}, {{80, 98, 60, 82}}},
        {"beyond the view", {backdrop}, {backdrop, at(470, 850, 30, 30)}, {{468, 848, 12, 6}}},
        {"two sprites far apart, apart",
         {backdrop, coin, far},
         {backdrop, moved, at(400, 790, 10, 10)},
         {{98, 98, 34, 24}, {398, 788, 14, 24}}},
        // Each box moved by a pixel: the old and new place of each make one part.
        {"drifting sprinkles, their boxes only",
         {backdrop, sprinkles(0, 0)},
         {backdrop, sprinkles(1, 0)},
         {{14, 14, 21, 20}, {398, 598, 37, 20}}},
        // Each bar's part alone is small beside the box around both, but they
        // cross: two parts would draw the crossing twice.
        {"two moving bars that cross, one part",
         {backdrop, at(0, 300, 400, 10), at(200, 100, 10, 400)},
         {backdrop, at(0, 301, 400, 10), at(201, 100, 10, 400)},
         {{0, 98, 402, 404}}},
        {"past a handful, one box", many_last, many_now, {{0, 0, 2010, 1611}}, {0, 0, 8000, 8000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SDL_Rect> got = changed_areas(c.last, c.now, c.view);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, c.expected[i].x) << i;
            EXPECT_EQ(got[i].y, c.expected[i].y) << i;
            EXPECT_EQ(got[i].w, c.expected[i].w) << i;
            EXPECT_EQ(got[i].h, c.expected[i].h) << i;
        }
    }
}

}  // namespace
}  // namespace qv
