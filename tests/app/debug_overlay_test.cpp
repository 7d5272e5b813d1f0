// The debug overlay: F3 shows the frame's figures and the fruit's fields over
// the game, F3 again hides them, and the game's drawing state is left as it was.
#include <gtest/gtest.h>

#include "app/debug_overlay.hpp"
#include "platform/sdl/key_map.hpp"
#include "support/game_world.hpp"

namespace qv::test {
namespace {

using Kind = ScriptedInput::Entry::Kind;

TEST(DebugOverlay, ToggledByF3AndLeavesTheDrawingStateAlone) {
    GameWorld w(play_room({{"o_char", 240, 5000}}));
    install_debug_overlay(w.engine());
    w.input.add(1, {Kind::down, double(key_f3)});
    w.input.add(2, {Kind::up, double(key_f3)});
    w.input.add(3, {Kind::down, double(key_f3)});
    std::vector<size_t> blits;
    for (int f = 0; f < 5; ++f) {
        w.engine().draw_state().halign = HAlign::center;
        w.run();
        blits.push_back(w.canvas.blits().size());
        EXPECT_EQ(w.engine().draw_state().halign, HAlign::center);
    }
    EXPECT_GT(blits[1], blits[0] + 50) << "shown: many glyphs";
    EXPECT_GT(blits[2], blits[0] + 50) << "still shown while the key is held";
    EXPECT_EQ(blits[3], blits[0]) << "hidden again";
}

}  // namespace
}  // namespace qv::test
