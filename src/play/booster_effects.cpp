/*
 * Effects that copy the fruit's position each step and destroy themselves when their time is up.
 * RidingBoost waits on a timer, while ShieldEffect counts its own steps and draws the number left.
 */
#include "play/booster_effects.hpp"

#include "core/number_text.hpp"
#include "play/o_char.hpp"

namespace qv {

namespace {
constexpr double boost_lift = -50;
constexpr double shield_below_fruit = 8;
constexpr double steps_per_count = 60;
}  // namespace

void RidingBoost::on_create() {
    engine().audio().play(kind_->sound, false);
    timer[0] = kind_->frames;
}

void RidingBoost::on_step() {
    if (const Instance* fruit = find(ids().o_char)) {
        x = fruit->x;
        y = fruit->y;
    }
}

void RidingBoost::on_timer(int n) {
    if (n != 0) return;
    // Without a fruit only the throw is skipped; the effect still goes.
    if (auto* fruit = find_as<OChar>(ids().o_char)) fruit->vspd = boost_lift;
    engine().destroy(*this);
}

void ShieldEffect::on_create() {
    engine().audio().play("sound_shield", false);
    time_count = 5;
    count = steps_per_count;
}

void ShieldEffect::on_step() {
    if (const Instance* fruit = find(ids().o_char)) {
        x = fruit->x;
        y = fruit->y + shield_below_fruit;
    }
    // Starting from 60, the 60th step brings count to 0 and takes one off time_count, so 5 counts
    // last 300 steps.
    if (--count < 1) {
        time_count -= 1;
        count = steps_per_count;
    }
    if (time_count < 1) engine().destroy(*this);
}

void ShieldEffect::on_draw() {
    Engine& e = engine();
    e.draw_self(*this);
    DrawState& d = e.draw_state();
    d.font = globals().Txt_number_font;
    d.colour = c_white;
    e.draw_text(x + 20, y - 24, number_text(time_count));
}

}  // namespace qv
