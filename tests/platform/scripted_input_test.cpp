// The input-file parser: every value range-checked before it is converted,
// every refusal one line naming the file and line.
#include "platform/headless/scripted_input.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <stdexcept>

#include "platform/temp_dir.hpp"

namespace qv {
namespace {

// Gives the parser's error for a text. The fallback cannot begin like an error, so a line wrongly
// accepted shows up as a plain mismatch.
std::string refusal(const std::string& text) {
    std::istringstream in(text);
    try {
        ScriptedInput::parse(in, "in.txt");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "<accepted>";
}

// Numbers too large or too small for a double, such as 1e999 and 1e-400, are to be reported as out
// of range, not as malformed. Words like nan and inf are refused as no number at all; a nan would
// otherwise slip through a test for below or above the limits, as every such comparison with it is
// false. Comments and blank lines count, so the third line of a text is reported as 3.
TEST(ScriptedInputParse, RefusesEveryValueOutOfRangeWithItsLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"1e300 down 39", "in.txt:1: a frame must be a whole number from 0 to 1000000000, got 1e300"},
        {"1e999 down 39", "in.txt:1: a frame must be a whole number from 0 to 1000000000, got 1e999"},
        {"1000000001 quit", "in.txt:1: a frame must be"},
        {"-1 quit", "in.txt:1: a frame must be"},
        {"2.5 quit", "in.txt:1: a frame must be"},
        {"# fine\n\n0 down 1e10", "in.txt:3: a key code must be a whole number from 0 to 255, got 1e10"},
        {"0 up 256", "in.txt:1: a key code must be"},
        {"0 down -1", "in.txt:1: a key code must be"},
        {"0 down 39.5", "in.txt:1: a key code must be"},
        {"0 tap 1e10 5", "in.txt:1: a position must be a number from -1000000 to 1000000, got 1e10"},
        {"0 tap 5 -1e10", "in.txt:1: a position must be"},
        {"0 press 1e10 5", "in.txt:1: a position must be"},
        {"0 move 5 1e10", "in.txt:1: a position must be"},
        {"0 tilt 1e10", "in.txt:1: a tilt must be a number from -10 to 10, got 1e10"},
        {"0 tilt 1e-400", "in.txt:1: a tilt must be a number from -10 to 10, got 1e-400"},
        {"0 tilt -11", "in.txt:1: a tilt must be"},
        {"0 tilt nan", "in.txt:1: not a number: nan"},
        {"0 tilt inf", "in.txt:1: not a number: inf"},
        {"x quit", "in.txt:1: not a number: x"},
        {"0 down 0x27", "in.txt:1: not a number: 0x27"},
        {"0 tilt +1", "in.txt:1: not a number: +1"},
        {"0 tilt 1.2.3", "in.txt:1: not a number: 1.2.3"},
        {"0 tilt 1e", "in.txt:1: not a number: 1e"},
        {"0 tilt -", "in.txt:1: not a number: -"},
        {"0 release 1", "in.txt:1: wrong number of values for release"},
        {"0 press 1", "in.txt:1: wrong number of values for press"},
        {"0", "in.txt:1: expected FRAME ACTION"},
        {"0 jump", "in.txt:1: unknown input jump"},
        {"0 orientation sideways", "in.txt:1: unknown orientation sideways"},
    };
    for (const Case& c : cases) {
        std::string got = refusal(c.text);
        // Compares only as much as the case spells out, so the range and the value are written in
        // full once for a kind of error and cut short after that. A shorter message is simply
        // compared whole.
        EXPECT_EQ(got.substr(0, c.error.size()), c.error) << c.text;
        EXPECT_EQ(got.find('\n'), std::string::npos) << got;
    }
}

TEST(ScriptedInputParse, TheEdgesOfEachRangeAreAccepted) {
    // The line for the last frame stands first in the text, yet frame 0 must get only its own two
    // keys: lines need not be in the order of their frames.
    std::istringstream in(
        "1000000000 quit\n0 down 0\n0 down 255\n1 tap -1000000 1000000\n2 press 0 0\n3 move 1000000 -1000000\n"
        "4 release\n5 tilt -10\n6 tilt 10\n");
    ScriptedInput input = ScriptedInput::parse(in, "edges.txt");
    InputFrame f0;
    input.poll(0, f0);
    EXPECT_EQ(f0.pressed, (std::vector<int>{0, 255}));
    // A new frame for each poll, so a value seen in a check was put there by that poll.
    InputFrame f1;
    input.poll(1, f1);
    ASSERT_EQ(f1.taps.size(), 1u);
    EXPECT_EQ(f1.taps[0].x, -1000000);
    EXPECT_EQ(f1.taps[0].y, 1000000);
    InputFrame f6;
    // Jumps over frames 2 to 5, one of which tilts to -10; the tilt must be the one frame 6 sets.
    input.poll(6, f6);
    EXPECT_EQ(f6.tilt, 10);
    InputFrame last;
    input.poll(1000000000, last);
    EXPECT_TRUE(last.quit);
}

// Opening a fifo that nobody writes to would block, and /dev/zero would be read without end, so a
// loader that did not look at the kind of file first would hang here.
TEST(ScriptedInputLoad, RefusesFilesThatAreNotRegular) {
    testing::TempDir dir;
    const auto fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The middle path is spelled out as a path because the elements of a braced list in a loop
    // must all have one type.
    for (const std::filesystem::path& p : {fifo, std::filesystem::path("/dev/zero"), dir.path()}) {
        try {
            ScriptedInput::load(p.string());
            ADD_FAILURE() << p << " was read";
        } catch (const std::runtime_error& e) {
            // Only the start is compared, up to the colon, since the reason after it differs
            // between a directory and the other two.
            EXPECT_EQ(std::string(e.what()).rfind("cannot read input file " + p.string() + ": ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace qv
