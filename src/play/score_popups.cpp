#include "play/score_popups.hpp"

namespace qv {

namespace {
constexpr int popup_frames = 16;
}

void ScorePopup::on_create() {
    globals().score_player += kind_->score;
    timer[0] = popup_frames;
}

void ScorePopup::on_timer(int n) {
    if (n == 0) engine().destroy(*this);
}

void ScorePopup::on_draw() {
    // The alignment is left as the HUD leaves it: left-aligned, vertically centred.
    DrawState& d = engine().draw_state();
    d.font = globals().Txt_number_font;
    d.colour = c_white;
    engine().draw_text(x + 10, y, kind_->text);
}

}  // namespace qv
