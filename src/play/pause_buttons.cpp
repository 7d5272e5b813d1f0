/*
 * Freezes and thaws the run by switching listed types off and on, driven by two buttons that
 * exchange places: a pause creates the resume button, and a resume destroys it.
 */
#include "play/pause_buttons.hpp"

namespace qv {

void pause_play(Engine& e, const TypeIds& ids) {
    for (TypeId TypeIds::*type : paused_types) e.deactivate_type(ids.*type);
}

void resume_play(Engine& e, const TypeIds& ids) {
    const RoomView& v = e.view();
    // Types missing from resumed_types, such as platforms, coins and the camera follower, come
    // back here only through this region.
    e.activate_region(v.x, v.y, v.width, v.height);
    for (TypeId TypeIds::*type : resumed_types) e.activate_type(ids.*type);
}

void PauseButton::on_step() {
    anchor_button_to_view(*this, 391, 0);
    if (engine().focus_lost()) on_tap();
}

void PauseButton::act() {
    engine().create(ids().obj_resume_button, 0, 0);
    pause_play(engine(), ids());
}

// Drawn 5 pixels above its own position: the picture's top edge sits off screen.
void PauseButton::on_draw() {
    Engine& e = engine();
    e.draw_sprite(sprites().spr_pause_button, 0, e.view().x + 391, e.view().y - 5);
}

void ResumeButton::act() {
    resume_play(engine(), ids());
    engine().destroy(*this);
}

void ResumeButton::on_draw() {
    Engine& e = engine();
    e.draw_sprite(sprites().spr_resume_button, 0, e.view().x + 5, e.view().y + 390);
}

}  // namespace qv
