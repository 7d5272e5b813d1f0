/*
 * Moves an object along with the fruit while keeping listed types active only inside the view, and
 * scores the climb through a second object it creates.
 */
#include "play/camera_follower.hpp"

#include <array>

namespace qv {

void CameraFollower::on_create() { engine().create(ids().obj_raise_score, x, y); }

void CameraFollower::on_step() {
    Engine& e = engine();
    const TypeIds& t = ids();
    // Platforms and pickups outside the view take part in nothing.
    const std::array<TypeId, 8> kept_in_view{t.obj_start_floor,          t.obj_Platform,  t.o_platform_oneway,
                                             t.o_platform_oneway_mobile, t.obj_coin,      t.obj_red_jewel,
                                             t.obj_yellow_jewel,         t.obj_blue_jewel};
    // Deactivation comes first, so the region call can wake what is in view.
    for (TypeId type : kept_in_view) e.deactivate_type(type);
    const RoomView& v = e.view();
    e.activate_region(v.x, v.y, v.width, v.height);
    // From y 100, a fruit at 104 is followed down, one at 106 is not.
    if (Instance* fruit = find(t.o_char); fruit && y > fruit->y - 5) y = fruit->y;
}

void RaiseScore::on_step() {
    Instance* fruit = find(ids().o_char);
    // A step to a new height earns 15, however far it rose.
    if (fruit && y > fruit->y) {
        y = fruit->y;
        globals().score_player += 15;
    }
}

}  // namespace qv
