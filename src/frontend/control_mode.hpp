#pragma once
// obj_tilt_touch_control_button: adds touch steering beside the tilt. While
// it is on, holding the left or the right half of the screen holds the left
// or the right arrow key. The halves belong to the platform and stay bound
// through room changes (that is how they steer in the play rooms) until the
// mode is switched off again, by this button or by one on a later screen.
#include "core/delayed_button.hpp"

namespace qv {

class TiltTouchControlButton : public DelayedButton {
public:
    double touch_control = 0;  // 0 tilt only, 1 touch halves too
    int key1 = -1, key2 = -1;  // the two touch regions while touch_control is 1
    QV_FIELDS(touch_control, key1, key2)

    void on_create() override;
    void on_draw() override;
    // The over-the-screen layer is always the 480 x 854 view here, so the
    // button has nothing to set in its over-the-screen pass.

protected:
    void act() override;
};

}  // namespace qv
