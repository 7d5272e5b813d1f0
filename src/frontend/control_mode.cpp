#include "frontend/control_mode.hpp"

#include "core/keys.hpp"

namespace qv {

void TiltTouchControlButton::on_create() {
    touch_control = 0;
    // The halves bound by a button of an earlier screen are still in force:
    // this button shows them and can unbind them.
    if (context().touch_left != -1) {
        touch_control = 1;
        key1 = context().touch_left;
        key2 = context().touch_right;
    }
}

void TiltTouchControlButton::act() {
    Engine& e = engine();
    if (touch_control == 0) {
        touch_control = 1;
        const RoomView& v = e.view();
        key1 = e.add_touch_region({v.x, v.y, 240, 854}, key_left);
        key2 = e.add_touch_region({v.x + 240, v.y, 240, 854}, key_right);
        context().touch_left = key1;
        context().touch_right = key2;
    } else {
        touch_control = 0;
        e.remove_touch_region(key1);
        e.remove_touch_region(key2);
        context().touch_left = context().touch_right = -1;
    }
}

void TiltTouchControlButton::on_draw() {
    SpriteId look = touch_control == 0 ? sprite_index : sprites().spr_touch_control_button;
    engine().draw_sprite(look, image_index, x, y);
}

}  // namespace qv
