// The parts of the view a frame must draw again: where its blits differ from
// the last frame's, kept apart when far from each other, grown over any turned
// or scaled blit they would cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

long area_of(const SDL_Rect& r) { return long{r.w} * r.h; }

// How many pixels the rectangles hold between them, counted one by one.
long pixels_in(const std::vector<SDL_Rect>& rects) {
    if (rects.empty()) return 0;
    SDL_Rect box = rects.front();
    for (const SDL_Rect& r : rects) SDL_UnionRect(&box, &r, &box);
    std::vector<bool> held(static_cast<std::size_t>(area_of(box)));
    for (const SDL_Rect& r : rects)
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                held[static_cast<std::size_t>((y - box.y) * box.w + x - box.x)] = true;
    return static_cast<long>(std::count(held.begin(), held.end(), true));
}

TEST(FrameDamage, ThePartsHoldWhatChangedAndWhatTheyWouldCut) {
    const DrawnBlit backdrop = at(0, 0, 480, 854), coin = at(100, 100, 20, 20), moved = at(110, 100, 20, 20);
    const DrawnBlit turned = at(90, 130, 40, 40, 30), far = at(400, 800, 10, 10);
    // A hundred sprites 400 pixels apart on a large view, each a pixel lower;
    // none at an edge, where a part cut to the view is thin enough to join its neighbour.
    std::vector<DrawnBlit> many_last{backdrop}, many_now{backdrop};
    for (int i = 0; i < 100; ++i) {
        const float x = static_cast<float>(100 + i % 10 * 400), y = static_cast<float>(100 + i / 10 * 400);
        many_last.push_back(at(x, y, 8, 8));
        many_now.push_back(at(x, y + 1, 8, 8));
    }
    struct Case {
        const char* what;
        std::vector<DrawnBlit> last, now;
        std::vector<SDL_Rect> changed;  // pixels the parts must hold; they hold no others
        std::vector<SDL_Rect> whole;    // each must lie in one part
        std::vector<SDL_Rect> one_box;  // when set, the parts are exactly this
        SDL_Rect view = qv::view;
    };
    const Case cases[] = {
        {"the same frame", {backdrop, coin}, {backdrop, coin}, {}},
        {"a sprite moved", {backdrop, coin}, {backdrop, moved}, {{98, 98, 24, 24}, {108, 98, 24, 24}}},
        {"a sprite gone", {backdrop, coin, far}, {backdrop, coin}, {{398, 798, 14, 14}}},
        // The sprites after it in the list are drawn as before: only its own pixels change.
        {"a sprite come in under the others",
         {backdrop, coin, far},
         {backdrop, at(300, 300, 10, 10), coin, far},
         {{298, 298, 14, 14}}},
        {"two sprites that overlap, drawn the other way round",
         {backdrop, coin, moved},
         {backdrop, moved, coin},
         {{98, 98, 24, 24}}},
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
        {"a turned sprite reaching in",
         {backdrop, coin, turned},
         {backdrop, moved, turned},
         {{98, 98, 24, 24}, {108, 98, 24, 24}, {80, 120, 60, 60}},
         {{80, 120, 60, 60}}},
        {"beyond the view", {backdrop}, {backdrop, at(470, 850, 30, 30)}, {{468, 848, 12, 6}}},
        {"two sprites far apart",
         {backdrop, coin, far},
         {backdrop, moved, at(400, 790, 10, 10)},
         {{98, 98, 34, 24}, {398, 788, 14, 24}}},
        // Each box moved by a pixel: the old and new place of each.
        {"drifting sprinkles, their boxes only",
         {backdrop, sprinkles(0, 0)},
         {backdrop, sprinkles(1, 0)},
         {{14, 14, 21, 20}, {398, 598, 37, 20}}},
        {"two moving bars that cross",
         {backdrop, at(0, 300, 400, 10), at(200, 100, 10, 400)},
         {backdrop, at(0, 301, 400, 10), at(201, 100, 10, 400)},
         {{0, 298, 402, 15}, {198, 98, 15, 404}}},
        {"past a handful, one box", many_last, many_now, {}, {}, {{98, 98, 3612, 3613}}, {0, 0, 8000, 8000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<SDL_Rect> got = changed_areas(c.last, c.now, c.view);
        if (!c.one_box.empty()) {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_TRUE(SDL_RectEquals(&got[0], &c.one_box[0]))
                << got[0].x << "," << got[0].y << " " << got[0].w << "x" << got[0].h;
            continue;
        }
        long sum = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            sum += area_of(got[i]);
            for (std::size_t j = i + 1; j < got.size(); ++j)
                EXPECT_FALSE(SDL_HasIntersection(&got[i], &got[j])) << i << " " << j;
        }
        // They overlap nowhere, so together they hold their sum; with every changed pixel, that is no more.
        std::vector<SDL_Rect> with_changed = got;
        with_changed.insert(with_changed.end(), c.changed.begin(), c.changed.end());
        EXPECT_EQ(pixels_in(with_changed), sum) << "a changed pixel is in no part";
        EXPECT_EQ(sum, pixels_in(c.changed)) << "the parts hold pixels that did not change";
        for (const SDL_Rect& w : c.whole)
            EXPECT_TRUE(std::any_of(got.begin(), got.end(), [&w](const SDL_Rect& g) {
                SDL_Rect both;
                return SDL_IntersectRect(&g, &w, &both) && SDL_RectEquals(&both, &w);
            })) << "the turned sprite is cut";
    }
}

}  // namespace
}  // namespace qv
