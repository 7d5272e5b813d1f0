#include "play/score_popups.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {
constexpr int popup_frames = 16;
// The text drifts up this far each frame it is shown, so pop-ups collected
// one after another spread out instead of piling up on the fruit.
constexpr double popup_rise = 2;
// Nearest the text comes to the sides of the screen.
constexpr double screen_margin = 4;
}  // namespace

void ScorePopup::on_create() {
    globals().score_player += kind_->score;
    timer[0] = popup_frames;
}

void ScorePopup::on_timer(int n) {
    if (n == 0) engine().destroy(*this);
}

void ScorePopup::on_draw() {
    // The alignment is left as the HUD leaves it: left-aligned, vertically centred.
    Engine& e = engine();
    DrawState& d = e.draw_state();
    d.font = globals().Txt_number_font;
    d.colour = c_white;
    // Starts with its left edge 10 pixels right of the pickup, but a pop-up
    // near a side of the screen is pushed back inside it, so "+2500" never
    // loses its last digits off the right edge; likewise one that the climb
    // leaves behind at the bottom edge stays whole above it.
    double left = x + 10;
    double text_y = y - popup_rise * (popup_frames - timer[0]);
    const Font* f = d.font >= 0 ? &e.font(d.font) : nullptr;
    if (f && e.sprites().valid(f->strip)) {
        const Sprite& strip = e.sprites().get(f->strip);
        const RoomView& v = e.view();
        const double width = f->text_width(strip, kind_->text);
        const double view_left = v.x + screen_margin;
        const double view_right = v.x + v.width - screen_margin - width;
        left = std::clamp(left, view_left, std::max(view_left, view_right));
        // How far above y the glyphs start (half a line in a run, where the
        // HUD leaves the text vertically centred); they are the strip's height tall.
        const double line = f->line_height(strip);
        const double above = d.valign == VAlign::middle ? std::floor(line / 2) : d.valign == VAlign::bottom ? line : 0;
        const double view_top = v.y + screen_margin + above;
        const double view_bottom = v.y + v.height - screen_margin - strip.height + above;
        text_y = std::clamp(text_y, view_top, std::max(view_top, view_bottom));
    }
    e.draw_text(left, text_y, kind_->text);
}

}  // namespace qv
