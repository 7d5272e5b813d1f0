#include "frontend/dialogs.hpp"

#include "play/pause_buttons.hpp"

namespace qv {

void Dialog::on_create() {
    Engine& e = engine();
    for (TypeId TypeIds::*type : dialog_frozen_types) e.deactivate_type(ids().*type);
    e.create(ids().*kind_->first_button, x + 27, y + 511);
    e.create(ids().obj_back_windows_button, x + 299, y + 511);
    if (kind_->triggers_ad) e.ads_trigger("main_menu");
}

// The runners write what a shop changed once the game has stopped, whatever
// stopped it: this button, the window closed, or the process told to stop.
void ExitGameButton::act() { engine().request_quit(); }

void BackWindowsButton::act() {
    Engine& e = engine();
    auto destroy_all = [&e](TypeId type) { e.for_each(type, [&e](Instance& i) { e.destroy(i); }); };
    destroy_all(ids().obj_windows_info_exit);
    destroy_all(ids().obj_rating_game_button);
    destroy_all(ids().obj_exit_game_button);
    e.destroy(*this);
    // The resume of the pause: what stands in view comes back, and the run's frame.
    resume_play(e, ids());
    destroy_all(ids().obj_windows_info_ratting);
}

}  // namespace qv
