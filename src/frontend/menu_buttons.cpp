/*
 * Builds the menu from its table; a tapped button then changes room or opens an outside page.
 */
#include "frontend/menu_buttons.hpp"

#include "online/links.hpp"

namespace qv {

void create_menu_buttons(Engine& e) {
    for (const MenuButtonKind& k : menu_button_kinds) e.create(k.type, k.x, k.y);
}

void MenuButton::act() {
    if (kind_->room) {
        engine().goto_room(kind_->room);
        return;
    }
    engine().open_url(maker_games_address(context().settings));
    // The room stays when a page opens, so the unpressed picture must return.
    sprite_index = sprites().spr_more_games_button;
}

void RatingButton::act() {
    if (!find(ids().obj_windows_info_exit)) engine().create(ids().obj_windows_info_ratting, 0, 0);
}

}  // namespace qv
