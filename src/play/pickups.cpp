#include "play/pickups.hpp"

#include "play/cull.hpp"
#include "play/o_char.hpp"

namespace qv {

void Pickup::on_create() {
    if (kind_->image_speed) image_speed = *kind_->image_speed;
}

void Pickup::on_step() {
    if (below_cull_line(*this, ids())) engine().destroy(*this);
}

// Collected by whatever touches it first; destroyed at once, so it pays once
// even when the fruit and an effect touch it in the same frame.
void Pickup::on_collision(Instance& other) {
    Engine& e = engine();
    const bool by_fruit = e.types().is_a(other.type, ids().o_char);
    auto* fruit = by_fruit ? static_cast<OChar*>(&other) : find_as<OChar>(ids().o_char);
    e.audio().play("sound_coins", false);
    if (by_fruit && kind_->starts_boost) e.create(ids().obj_boost_effect, fruit->x, fruit->y);
    // The fruit's own touch shows its happy face; an effect's touch shows it here.
    if (!by_fruit && fruit) fruit->happy_face = 1;
    globals().coins += kind_->coins;
    globals().Coins_player += kind_->coins;
    e.create(ids().*kind_->popup, x, y);
    e.create(ids().obj_brillo_items, x, y);
    if (by_fruit) fruit->vspd = kind_->lift ? *kind_->lift : -fruit->jump;
    e.destroy(*this);
}

void Pickup::on_draw() {
    Engine& e = engine();
    e.draw_self(*this);
    if (kind_->sparkle_overlay) e.draw_sprite(sprites().spr_brillo_items, image_index, x + 10, y + 3);
}

}  // namespace qv
