#include "frontend/drag_scroller.hpp"

#include <algorithm>

namespace qv {

void DragScroller::on_step() {
    Engine& e = engine();
    const PointerState& p = e.pointer();
    if (!p.held) {
        clicked = 0;
        return;
    }
    // View pixels, not window pixels: on a window scaled up, the content moves
    // as far as the finger, not that far times the scale.
    double px = p.view_x, py = p.view_y;
    if (clicked == 1) {
        RoomView& v = e.view();
        const RoomDef& room = e.room();
        v.x = std::clamp(v.x + last_x - px, 0.0, std::max(0.0, double(room.width - v.width)));
        v.y = std::clamp(v.y + last_y - py, 0.0, std::max(0.0, double(room.height - v.height)));
    }
    last_x = px;
    last_y = py;
    clicked = 1;
}

}  // namespace qv
