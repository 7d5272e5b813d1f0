// Drawing: depth order, room-to-view positions, sprite fonts and the drawing
// state that persists across frames and rooms.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

namespace qv::test {
namespace {

TEST(Drawing, DeeperInstancesDrawFirstAndEqualDepthsKeepCreationOrder) {
    TestWorld w;
    w.on("thing", [](Probe& p) { p.draw = [](Probe& self) { self.log().push_back(std::to_string(int(self.value))); }; });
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
        {1, 1, 96, 47, 20, 10, false, false},
        {-1, 1, 84, 47, 20, 10, true, false},   // 100 - (20 - 4)
        {1, -1, 96, 43, 20, 10, false, true},   // 50 - (10 - 3)
        {-1, -1, 84, 43, 20, 10, true, true},
        {-2, 3, 68, 41, 40, 30, true, false},   // 100 - 16 x 2, 50 - 3 x 3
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
        {HAlign::left, VAlign::top, "0", {100}, 50},
        {HAlign::center, VAlign::middle, "0", {96}, 44},
        {HAlign::right, VAlign::bottom, "0", {92}, 38},
        {HAlign::left, VAlign::middle, "0\n1", {100, 100}, 38},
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
        EXPECT_EQ(w.canvas.blits()[0].dst_x, 97) << c.text;    // 100 - floor(7 / 2)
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
