#pragma once
// The delayed button action every button of the game uses: a tap, if the
// button's guard allows it, sets timer 0 to 12 frames (a further tap before it
// fires sets it to 12 again), and the action runs once, when the timer fires.
#include "core/game_object.hpp"

namespace qv {

constexpr int button_delay = 12;

class DelayedButton : public GameObject {
public:
    void on_tap() override {
        if (accepts_tap()) timer[0] = button_delay;
    }
    void on_timer(int n) override {
        if (n == 0) act();
    }

protected:
    virtual bool accepts_tap() const { return true; }
    virtual void act() = 0;
    // Switches at once to a pressed picture, shown from its first image at one image a frame.
    void show_pressed(SpriteId pressed) {
        sprite_index = pressed;
        image_index = 0;
        image_speed = 1;
    }
};

// A button that also switches to its pressed picture at every tap.
class PressingButton : public DelayedButton {
public:
    explicit PressingButton(SpriteId SpriteIds::*pressed) : pressed_(pressed) {}
    void on_tap() override {
        show_pressed(sprites().*pressed_);
        DelayedButton::on_tap();
    }

private:
    SpriteId SpriteIds::*pressed_;
};

// Puts an instance at a fixed offset from the view's top-left corner.
inline void anchor_to_view(Instance& inst, double dx, double dy) {
    inst.x = inst.engine().view().x + dx;
    inst.y = inst.engine().view().y + dy;
}

// The same for an in-run button, which draws itself at its offset from the
// view as the frame's drawing finds it, after the camera has moved: its taps
// are taken at that offset too, where the player sees it.
inline void anchor_button_to_view(Instance& inst, double dx, double dy) {
    anchor_to_view(inst, dx, dy);
    inst.take_taps_in_view(inst.engine().view().x, inst.engine().view().y);
}

}  // namespace qv
