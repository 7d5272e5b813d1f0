/*
 * Buy buttons watch the ownership flag and give way once it is set; select buttons read the chosen
 * flags afresh at each draw, so choosing one thing changes the look of its rivals without any
 * message between buttons.
 */
#include "shop/shop_buttons.hpp"

namespace qv {

void BuyButton::on_step() {
    if (!owned(*entry_, globals())) return;
    // Nothing of this object may be touched after either call.
    if (select_type_ != no_type)
        engine().change_type(*this, select_type_);
    else
        engine().destroy(*this);
}

void SelectButton::on_draw() {
    const SpriteIds& s = sprites();
    // The type's own sprite is the unchosen look.
    SpriteId look = engine().types().sprite_of(type);
    if (globals().*entry_->chosen == 1)
        look = entry_->group == Group::glasses ? s.spr_selected_item_glasses_button
               : entry_->group == Group::hat   ? s.spr_selected_item_hat_button
                                               : s.spr_selected_button;
    engine().draw_sprite(look, image_index, x, y);
}

void NoItemsButton::on_draw() {
    SpriteId look = globals().item_no_select == 1 ? sprites().spr_selected_button : engine().types().sprite_of(type);
    engine().draw_sprite(look, image_index, x, y);
}

}  // namespace qv
