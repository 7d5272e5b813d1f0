#pragma once
// obj_move_camera_screen: drags the view over a room taller than the screen,
// so the content follows the finger; the view stops at the room's edges.
#include "core/game_object.hpp"

namespace qv {

class DragScroller : public GameObject {
public:
    double clicked = 0;             // 1 while the pointer was already held on the previous frame
    double last_x = 0, last_y = 0;  // the pointer's screen position on that frame
    QV_FIELDS(clicked, last_x, last_y)

    void on_step() override;
};

}  // namespace qv
