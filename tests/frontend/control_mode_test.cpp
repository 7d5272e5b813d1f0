// The control-mode button's touch halves, and the drag scroller.
#include <gtest/gtest.h>

#include "core/keys.hpp"
#include "frontend/control_mode.hpp"
#include "frontend/drag_scroller.hpp"
#include "support/front_end_world.hpp"
#include "support/game_world.hpp"

namespace qv::test {
namespace {

using Kind = ScriptedInput::Entry::Kind;

// Presses the pointer at (x, y) in the next frame and holds it for `frames` frames.
void hold(FrontEndWorld& w, double x, double y, int frames) {
    // Both events are queued against the frame counter and nothing runs here, so the caller has to
    // run the frames. With f at 40 and frames at 3, the press arrives in frame 40 and the release
    // in frame 43.
    long f = w.engine().frame();
    w.input.add(f, {Kind::press, x, y});
    w.input.add(f + frames, {Kind::release});
}

TEST(ControlMode, TheFirstTapBindsTheTouchHalvesAndTheSecondUnbindsThem) {
    FrontEndWorld w("gameover_score_screen");
    w.run();
    auto* button = w.first_as<TiltTouchControlButton>("obj_tilt_touch_control_button");
    w.tap_on("obj_tilt_touch_control_button");
    // Covers the tap's own frame and the twelve after it, because a tapped button acts with a
    // delay.
    w.run(13);
    EXPECT_EQ(button->touch_control, 1);
    // Starts a fresh recording, so the single blit counted below comes from this direct on_draw
    // call and not from the frame just run.
    w.canvas.begin_frame();
    button->on_draw();
    ASSERT_EQ(w.canvas.blits().size(), 1u);
    EXPECT_EQ(w.canvas.blits()[0].src.x,
              w.engine().sprites().get(w.engine().sprite("spr_touch_control_button")).frames[0].x);

    struct Case {
        double x;
        int held, not_held;
    };
    // With the halves bound, x 60 must hold the left key and x 420 the right one, each leaving the
    // opposite key up.
    for (Case c : {Case{60, key_left, key_right}, Case{420, key_right, key_left}}) {
        hold(w, c.x, 300, 3);
        w.run();
        EXPECT_TRUE(w.engine().key_held(c.held)) << c.x;
        EXPECT_FALSE(w.engine().key_held(c.not_held)) << c.x;
        // The first run handled the press in frame f; these three handle f + 1 to f + 3, the last
        // of which brings the release.
        w.run(3);
        EXPECT_FALSE(w.engine().key_held(c.held)) << "let go";
    }

    w.tap_on("obj_tilt_touch_control_button");
    w.run(13);
    EXPECT_EQ(button->touch_control, 0);
    hold(w, 60, 300, 3);
    w.run();
    EXPECT_FALSE(w.engine().key_held(key_left)) << "unbound";
}

TEST(ControlMode, TheHalvesSteerTheFruitInARunAndALaterButtonShowsTheMode) {
    FrontEndWorld w("gameover_score_screen");
    w.run();
    w.tap_on("obj_tilt_touch_control_button");
    w.run(13);
    w.engine().goto_room("game_world1");
    // goto_room just asks for the room, which opens at a frame's end, so the fruit is looked up
    // after these frames.
    w.run(20);
    Instance* fruit = w.first("o_char");
    double x = fruit->x;
    // The release is queued for the frame after the ten that run next, so the pointer stays down
    // for the whole measurement.
    hold(w, 60, 600, 10);
    w.run(10);
    EXPECT_LT(fruit->x, x) << "holding the left half steers left";
    w.engine().goto_room("gameover_score_screen");
    w.run(2);
    // The new screen has its own button instance, so the old pointer is not used again. Its
    // touch_control reads 1 without a tap, so the mode outlives the button that set it.
    auto* later = w.first_as<TiltTouchControlButton>("obj_tilt_touch_control_button");
    EXPECT_EQ(later->touch_control, 1) << "a button of a later screen finds the halves bound";
    w.tap_on("obj_tilt_touch_control_button");
    w.run(13);
    hold(w, 60, 300, 3);
    w.run();
    EXPECT_FALSE(w.engine().key_held(key_left)) << "and can unbind them";
}

// A room three screens tall with the drag scroller, the view at its top.
RoomDef scroll_room() {
    RoomDef r;
    r.name = "scroll_room";
    r.width = 480;
    // The view is 854 high, so its y can range from 0 to 854 * 2 = 1708.
    r.height = 854 * 3;
    r.instances = {{"obj_move_camera_screen", 0, 0}};
    return r;
}

TEST(DragScroller, TheContentFollowsThePointerAndStopsAtTheRoomsEdges) {
    GameWorld w(scroll_room());
    auto move_to = [&](double y) {
        w.input.add(w.engine().frame(), {Kind::move, 240, y});
        w.run();
    };
    // A reference, so the checks below read the view as the latest frame left it.
    const RoomView& v = w.engine().view();
    w.input.add(w.engine().frame(), {Kind::press, 240, 600});
    w.run();
    EXPECT_EQ(v.y, 0) << "a press only records where it is";
    w.run(5);
    EXPECT_EQ(v.y, 0) << "a press without movement moves nothing";
    move_to(500);
    EXPECT_EQ(v.y, 100) << "dragging up moves the view down the room";
    // From 500 to 700 the pointer goes down by 200; the view would go from 100 to -100 and is held
    // at 0.
    move_to(700);
    EXPECT_EQ(v.y, 0) << "and down again, stopping at the top";
    move_to(800);
    EXPECT_EQ(v.y, 0);
    // Movement counts from the previous pointer position, not from the press at 600: 800 to 750 is
    // 50 upwards, so the view leaves the edge at once. Overshoot past the edge is not saved up.
    move_to(750);
    EXPECT_EQ(v.y, 50) << "dragging back moves it at once";
    // Takes the pointer from 750 to -2900, 3650 upwards in total, far more than the 1708 the view
    // can travel.
    for (double y = 700; y >= -3000; y -= 300) move_to(y);
    EXPECT_EQ(v.y, 854 * 2) << "the bottom edge";
    EXPECT_EQ(v.x, 0) << "a room as wide as the view does not move sideways";
    w.input.add(w.engine().frame(), {Kind::release});
    w.run();
    EXPECT_EQ(static_cast<DragScroller*>(w.first("obj_move_camera_screen"))->clicked, 0);
}

}  // namespace
}  // namespace qv::test
