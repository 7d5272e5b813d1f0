// Where a mostly clear picture has ink: the runs of inked cells along a row
// make boxes, runs of the same span one under the other stack into one box,
// boxes are clipped to the picture, and every inked pixel lies in exactly one
// box.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/ink_boxes.hpp"

namespace qv {
namespace {

struct Picture {
    int w, h;
    std::vector<Uint8> rgba;
    Picture(int width, int height) : w(width), h(height), rgba(static_cast<size_t>(width) * height * 4, 0) {}
    void ink(int x, int y) { rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] = 1; }  // barely: any alpha is ink
};

bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

TEST(InkBoxes, RowsOfInkedCellsMakeBoxesThatNeverOverlap) {
    static_assert(ink_cell == 16, "the cases are written for 16-pixel cells");
    struct Case {
        const char* name;
        int w, h;
        std::vector<std::pair<int, int>> inked;
        std::vector<SDL_Rect> boxes;
    };
    const Case cases[] = {
        {"no ink", 64, 48, {}, {}},
        {"one pixel", 64, 48, {{20, 20}}, {{16, 16, 16, 16}}},
        {"cells side by side", 64, 16, {{0, 0}, {16, 0}, {40, 8}}, {{0, 0, 48, 16}}},
        {"a clear cell between", 64, 16, {{0, 0}, {32, 0}}, {{0, 0, 16, 16}, {32, 0, 16, 16}}},
        {"rows of one span stacked", 64, 48, {{0, 0}, {5, 20}, {15, 40}}, {{0, 0, 16, 48}}},
        {"rows of other spans apart",
         64,
         48,
         {{5, 5}, {20, 20}, {5, 40}},
         {{0, 0, 16, 16}, {16, 16, 16, 16}, {0, 32, 16, 16}}},
        {"a stack, then a wider row", 64, 48, {{0, 0}, {0, 20}, {0, 40}, {20, 40}}, {{0, 0, 16, 32}, {0, 32, 32, 16}}},
        {"clipped at the edges", 40, 20, {{39, 19}}, {{32, 16, 8, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p(c.w, c.h);
        for (auto [x, y] : c.inked) p.ink(x, y);
        std::vector<SDL_Rect> got = ink_boxes(p.rgba.data(), c.w, c.h, c.w * 4, 3);
        ASSERT_EQ(got.size(), c.boxes.size());
        for (const SDL_Rect& want : c.boxes) {
            bool found = false;
            for (const SDL_Rect& g : got) found = found || same(g, want);
            EXPECT_TRUE(found) << want.x << "," << want.y << " " << want.w << "x" << want.h;
        }
        for (size_t i = 0; i < got.size(); ++i)
            for (size_t j = i + 1; j < got.size(); ++j) EXPECT_FALSE(SDL_HasIntersection(&got[i], &got[j]));
        for (auto [x, y] : c.inked) {
            SDL_Point at{x, y};
            int holders = 0;
            for (const SDL_Rect& g : got) holders += SDL_PointInRect(&at, &g) ? 1 : 0;
            EXPECT_EQ(holders, 1) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace qv
