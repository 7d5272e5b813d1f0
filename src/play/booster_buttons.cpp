#include "play/booster_buttons.hpp"

#include "play/o_char.hpp"

namespace qv {

void BoosterButton::act() {
    auto* fruit = find_as<OChar>(ids().o_char);
    if (!fruit) return;  // nothing to ride on: the use is kept
    engine().create(ids().*kind_->effect, fruit->x, fruit->y);
    desactive_boost = 1;
    if (kind_->starts_jetpack) fruit->jetpack_ready = 1;
}

void BoosterButton::on_create() {
    desactive_boost = 0;
    // The ready picture is the type's own sprite; both are looked up once.
    ready_ = sprite_index;
    spent_ = engine().sprite(kind_->spent_sprite);
}

void BoosterButton::on_draw() {
    Engine& e = engine();
    e.draw_sprite(desactive_boost == 0 ? ready_ : spent_, 0, e.view().x + kind_->view_x, e.view().y + kind_->view_y);
}

}  // namespace qv
