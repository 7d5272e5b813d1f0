// Touch regions bound to keys, and the scripted pointer that presses them.
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>

#include "platform/common/touch_regions.hpp"
#include "platform/headless/scripted_input.hpp"

namespace qv {
namespace {

// Runs touches through two key regions frame by frame, then plays short pointer scripts and checks
// the pointer seen in each frame. Both objects carry state from one frame to the next: the regions
// remember which keys they held, and the scripted pointer keeps its last position and whether it
// is down. The steps therefore depend on their order and can't be rearranged. Malformed scripts
// must fail while being parsed, before a frame is polled.
TEST(TouchRegions, ATouchInsideHoldsTheKeyAndEnteringAndLeavingPressAndReleaseIt) {
    TouchRegions regions;
    // Position, size and key. The two regions meet at x 240 and end at x 480, which no longer
    // counts as inside.
    int left = regions.add({0, 0, 240, 854}, 37);
    regions.add({240, 0, 240, 854}, 39);
    struct Step {
        std::vector<PointerTap> touches;
        std::vector<int> held_before;  // keys the keyboard holds
        std::vector<int> held, pressed, released;
    };
    const Step steps[] = {
        {{{10, 10}}, {}, {37}, {37}, {}},
        {{{20, 10}}, {}, {37}, {}, {}},
        {{{20, 10}, {300, 5}}, {}, {37, 39}, {39}, {}},  // two fingers at once
        {{{300, 5}}, {}, {39}, {}, {37}},
        {{{300, 5}}, {37}, {37, 39}, {}, {}},  // the keyboard holds one too
        {{}, {37}, {37}, {}, {39}},
        {{{480, 5}}, {}, {}, {}, {}},  // the right edge is outside
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        InputFrame f;
        // The frame already holds the keyboard's keys when the regions are applied. In step 4 the
        // keyboard has 37 and the finger 39, so both are held and neither counts as newly pressed.
        f.held = steps[i].held_before;
        regions.apply(steps[i].touches, f);
        EXPECT_EQ(f.held, steps[i].held) << "step " << i;
        EXPECT_EQ(f.pressed, steps[i].pressed) << "step " << i;
        EXPECT_EQ(f.released, steps[i].released) << "step " << i;
    }
    // The number that add() gave back is what names the region here.
    regions.remove(left);
    InputFrame f;
    regions.apply({{10, 10}}, f);
    EXPECT_TRUE(f.held.empty()) << "a removed region holds nothing";
}

TEST(ScriptedPointer, PressMoveReleaseAndTapDriveThePointer) {
    std::istringstream script("1 press 100 200\n2 move 110 190\n4 release\n6 tap 5 6\n");
    ScriptedInput in = ScriptedInput::parse(script, "test");
    struct Expect {
        bool held, pressed;
        double x, y;
        size_t taps;
    };
    const Expect frames[] = {
        {false, false, 0, 0, 0},    {true, true, 100, 200, 1},   {true, false, 110, 190, 0},
        {true, false, 110, 190, 0}, {false, false, 110, 190, 0}, {false, false, 110, 190, 0},
        {true, true, 5, 6, 1},      {false, false, 5, 6, 0},
    };
    // A frame with no script line keeps the pointer as it was: frame 3 is still held at 110, 190.
    // The tap at frame 6 is down for that frame alone, and frame 7 keeps its position without
    // holding.
    for (long f = 0; f < static_cast<long>(std::size(frames)); ++f) {
        InputFrame out;
        in.poll(f, out);
        const Expect& e = frames[f];
        EXPECT_EQ(out.pointer.held, e.held) << f;
        EXPECT_EQ(out.pointer.pressed, e.pressed) << f;
        EXPECT_EQ(out.pointer.view_x, e.x) << f;
        EXPECT_EQ(out.pointer.view_y, e.y) << f;
        EXPECT_EQ(out.taps.size(), e.taps) << f;
    }
}

TEST(ScriptedPointer, MalformedPointerLinesNameTheirLine) {
    for (const char* bad : {"3 press 10\n", "3 move\n", "3 release now\n", "3 press x 5\n"}) {
        std::istringstream script(bad);
        try {
            ScriptedInput::parse(script, "in.txt");
            // Reached only if the parser accepted the bad line.
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            // rfind with position 0 tests for a prefix. The 1 is the line in the script, not the
            // frame number 3 that the line begins with.
            EXPECT_EQ(std::string(e.what()).rfind("in.txt:1", 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace qv
