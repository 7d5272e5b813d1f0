// Drawing: depth order, room-to-view positions, sprite fonts and the drawing
// state that persists across frames and rooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/test_world.hpp"

namespace qv::test {
namespace {

TEST(Drawing, DeeperInstancesDrawFirstAndEqualDepthsKeepCreationOrder) {
    TestWorld w;
    w.on("thing",
         [](Probe& p) { p.draw = [](Probe& self) { self.log().push_back(std::to_string(int(self.value))); }; });
    Engine& e = w.start();
    auto make = [&](int depth, int tag) {
        auto* p = static_cast<Probe*>(e.create("thing", 0, 0));
        p->depth = depth;
        p->value = tag;
    };
    make(0, 1);
    make(10, 2);
    make(0, 3);
    make(-5, 4);
    e.run_frame();
    EXPECT_EQ(w.log(), (std::vector<std::string>{"2", "1", "3", "4"}));
}

TEST(Drawing, RoomSpaceIsShiftedByTheViewButTheScreenLayerIsNot) {
    TestWorld w;
    w.on("thing", [](Probe& p) {
        p.draw = [](Probe& self) { self.engine().draw_sprite(self.sprite_index, 0, self.x, self.y); };
    });
    RoomDef tall{.name = "tall", .width = 480, .height = 3000, .view = {.x = 0, .y = 1000}};
    Engine& e = w.start("tall", {tall});
    e.create("thing", 20, 1100);
    e.run_frame();
    ASSERT_EQ(w.canvas.blits().size(), 1u);
    EXPECT_EQ(w.canvas.blits()[0].dst_x, 20);
    EXPECT_EQ(w.canvas.blits()[0].dst_y, 100);
}

// A flipped sprite mirrors about its origin, not its middle: the origin stays
// where it is drawn and the picture swings over to its other side.
TEST(Drawing, AFlippedSpriteMirrorsAboutItsOrigin) {
    TestWorld w;
    w.sprites.add(SpriteSet::box_sprite("spr_flag", 20, 10, 4, 3, 1));  // 20 x 10, origin (4, 3)
    Engine& e = w.start();
    struct Case {
        double xscale, yscale;
        double x, y, width, height;  // where the picture lands, drawn at (100, 50)
        bool flip_x, flip_y;
    };
    const Case cases[] = {
        {1, 1, 96, 47, 20, 10, false, false}, {-1, 1, 84, 47, 20, 10, true, false},  // 100 - (20 - 4)
        {1, -1, 96, 43, 20, 10, false, true},                                        // 50 - (10 - 3)
        {-1, -1, 84, 43, 20, 10, true, true}, {-2, 3, 68, 41, 40, 30, true, false},  // 100 - 16 x 2, 50 - 3 x 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.xscale) + " x " + std::to_string(c.yscale));
        w.canvas.begin_frame();
        e.draw_sprite_ext(e.sprite("spr_flag"), 0, 100, 50, c.xscale, c.yscale, 0, c_white, 1);
        ASSERT_EQ(w.canvas.blits().size(), 1u);
        const Blit& b = w.canvas.blits()[0];
        EXPECT_EQ(b.dst_x, c.x);
        EXPECT_EQ(b.dst_y, c.y);
        EXPECT_EQ(b.dst_w, c.width);
        EXPECT_EQ(b.dst_h, c.height);
        EXPECT_EQ(b.flip_x, c.flip_x);
        EXPECT_EQ(b.flip_y, c.flip_y);
        // Turning goes about the origin too: the point drawn at (100, 50).
        EXPECT_EQ(b.dst_x + b.pivot_x, 100);
        EXPECT_EQ(b.dst_y + b.pivot_y, 50);
    }
}

// A tiled sprite covers every pixel of the view, wherever its copies line up
// and wherever the view stands, with no copy wholly outside it.
TEST(Drawing, ATiledSpriteCoversEveryPixelOfTheView) {
    struct Case {
        double x, y;  // where one copy's origin lines up
        double view_x, view_y;
        int origin_x, origin_y;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},          {-1, 0, 0, 0, 0, 0},      {37.5, -12.25, 0, 0, 0, 0},   {100, 70, 0, 0, 0, 0},
        {-333, 5000, 0, 1000, 0, 0}, {3, 4, 10, 2000, 30, 20}, {479.9, 853.9, 0, 0, 50, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y) + " in a view at " + std::to_string(c.view_y));
        TestWorld w;
        w.sprites.add(SpriteSet::box_sprite("spr_tile", 100, 70, c.origin_x, c.origin_y, 1));
        RoomDef tall{.name = "tall", .width = 480, .height = 4000, .view = {.x = c.view_x, .y = c.view_y}};
        Engine& e = w.start("tall", {tall});
        w.canvas.begin_frame();
        e.draw_sprite_tiled(e.sprite("spr_tile"), 0, c.x, c.y);
        constexpr int vw = 480, vh = 854;
        const std::vector<Blit>& copies = w.canvas.blits();
        for (const Blit& b : copies) {
            EXPECT_TRUE(b.dst_x < vw && b.dst_x + b.dst_w > 0 && b.dst_y < vh && b.dst_y + b.dst_h > 0)
                << "a copy wholly outside the view at " << b.dst_x << ", " << b.dst_y;
            // Copies abut: each lines up with the one at (x, y).
            EXPECT_NEAR(std::remainder(b.dst_x + c.view_x + c.origin_x - c.x, 100), 0, 1e-9);
            EXPECT_NEAR(std::remainder(b.dst_y + c.view_y + c.origin_y - c.y, 70), 0, 1e-9);
        }
        // Each view pixel is covered whole: the parts of it the copies cover add up to 1.
        auto overlap = [](double a0, double a1, double b0, double b1) {
            return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
        };
        int gaps = 0;
        for (int py = 0; py < vh; ++py)
            for (int px = 0; px < vw; ++px) {
                double area = 0;
                for (const Blit& b : copies)
                    area += overlap(px, px + 1, b.dst_x, b.dst_x + b.dst_w) *
                            overlap(py, py + 1, b.dst_y, b.dst_y + b.dst_h);
                gaps += area < 1 - 1e-9;
            }
        EXPECT_EQ(gaps, 0);
    }
}

class FontWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // A strip of 3 glyphs for '0', '1', '2', each 8 wide with inked columns of different widths.
        Sprite strip = SpriteSet::box_sprite("spr_digits", 8, 12, 0, 0, 3);
        strip.glyph_columns = {{1, 7}, {3, 5}, {0, 8}};
        w.sprites.add(strip);
        e = &w.start();
        Font f;
        f.strip = e->sprite("spr_digits");
        f.first_char = '0';
        f.separation = 2;
        f.missing_width = 5;
        font = e->add_font(f);
        e->draw_state().font = font;
    }
    TestWorld w;
    Engine* e = nullptr;
    FontId font = no_font;
    std::vector<double> xs() const {
        std::vector<double> out;
        for (const Blit& b : w.canvas.blits()) out.push_back(b.dst_x);
        return out;
    }
};

TEST_F(FontWorld, ProportionalGlyphsAdvanceByInkedWidthPlusSeparation) {
    w.on("thing", [](Probe&) {});
    w.canvas.begin_frame();
    e->draw_text(100, 0, "012");
    // '0' is 6 wide, '1' is 2 wide: 100, 108, 112.
    EXPECT_EQ(xs(), (std::vector<double>{100, 108, 112}));
    EXPECT_EQ(e->font(font).text_width(e->sprites().get(e->sprite("spr_digits")), "012"), 8 + 4 + 10);
}

TEST_F(FontWorld, AlignmentAndLineBreaks) {
    struct Case {
        HAlign h;
        VAlign v;
        std::string text;
        std::vector<double> x;
        double first_y;
    };
    const Case cases[] = {
        {HAlign::left, VAlign::top, "0", {100}, 50},        {HAlign::center, VAlign::middle, "0", {96}, 44},
        {HAlign::right, VAlign::bottom, "0", {92}, 38},     {HAlign::left, VAlign::middle, "0\n1", {100, 100}, 38},
        {HAlign::left, VAlign::top, "0x1", {100, 113}, 50},  // 'x' has no glyph: it advances by 5
    };
    for (const Case& c : cases) {
        e->draw_state().halign = c.h;
        e->draw_state().valign = c.v;
        w.canvas.begin_frame();
        e->draw_text(100, 50, c.text);
        EXPECT_EQ(xs(), c.x) << c.text;
        ASSERT_FALSE(w.canvas.blits().empty());
        EXPECT_EQ(w.canvas.blits()[0].dst_y, c.first_y) << c.text;
    }
}

// Centring a text of odd height or width puts the extra pixel below and to
// the right: the top is y - floor(h / 2), the left x - floor(w / 2), exactly.
TEST(Drawing, CentredTextOfOddSizeRoundsItsHalfDown) {
    TestWorld w;
    w.sprites.add(SpriteSet::box_sprite("spr_odd", 7, 13, 0, 0, 1));  // one glyph, '0', 7 wide, 13 high
    Engine& e = w.start();
    Font f;
    f.strip = e.sprite("spr_odd");
    f.first_char = '0';
    f.proportional = false;
    e.draw_state().font = e.add_font(f);
    e.draw_state().halign = HAlign::center;
    struct Case {
        VAlign v;
        std::string text;
        double top;  // of the first line, drawn at y 50
    };
    for (Case c : {Case{VAlign::middle, "0", 44}, Case{VAlign::middle, "0\n0\n0", 31}, Case{VAlign::top, "0", 50},
                   Case{VAlign::bottom, "0", 37}}) {
        e.draw_state().valign = c.v;
        w.canvas.begin_frame();
        e.draw_text(100, 50, c.text);
        ASSERT_FALSE(w.canvas.blits().empty()) << c.text;
        EXPECT_EQ(w.canvas.blits()[0].dst_y, c.top) << c.text;  // 50 - floor(13 / 2), 50 - floor(39 / 2)
        EXPECT_EQ(w.canvas.blits()[0].dst_x, 97) << c.text;     // 100 - floor(7 / 2)
    }
}

TEST_F(FontWorld, TextWithinAWidthIsNarrowedOnlyWhenItWouldRunPast) {
    // "012" is 22 wide: at 11 it is drawn at half its width, at 30 as it is.
    w.canvas.begin_frame();
    e->draw_text_within(100, 0, "012", 11);
    EXPECT_EQ(xs(), (std::vector<double>{100, 104, 106}));
    const Blit& last = w.canvas.blits().back();
    EXPECT_LE(last.dst_x + last.dst_w, 111.0) << "the last glyph ends within the width";
    EXPECT_EQ(w.canvas.blits()[0].dst_h, w.canvas.blits()[0].src.h) << "only narrowed, not shortened";
    w.canvas.begin_frame();
    e->draw_text_within(100, 0, "012", 30);
    EXPECT_EQ(xs(), (std::vector<double>{100, 108, 112}));
}

TEST_F(FontWorld, DrawingStateStaysInForceAcrossFramesAndRooms) {
    e->draw_state().halign = HAlign::center;
    e->draw_state().valign = VAlign::middle;
    e->goto_room("two");
    e->run_frame();
    e->run_frame();
    EXPECT_EQ(e->draw_state().halign, HAlign::center);
    EXPECT_EQ(e->draw_state().valign, VAlign::middle);
    EXPECT_EQ(e->draw_state().font, font);
}

}  // namespace
}  // namespace qv::test
