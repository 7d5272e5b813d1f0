#pragma once
// The jetpack and shield buttons, present in a run when the booster has been
// bought: one use per run, 12 frames after the tap; then the faded picture.
#include <array>

#include "core/delayed_button.hpp"

namespace qv {

struct BoosterButtonKind {
    const char* type;
    const char* ready_sprite;  // also the tap area
    const char* spent_sprite;
    double view_x, view_y;    // offset from the view's top-left corner
    TypeId TypeIds::*effect;  // created at the fruit when the button acts
    bool starts_jetpack;      // also switches the fruit's jetpack on
};

inline constexpr std::array<BoosterButtonKind, 2> booster_button_kinds{{
    {"obj_jetpack_button", "spr_jetpack_button", "spr_jetpack_transparent_button", 50, 750,
     &TypeIds::obj_jet_pack_boost_effect, true},
    {"obj_power_shield", "spr_power_shield_button", "spr_power_shield_transparent_button", 420, 750,
     &TypeIds::obj_power_shield_effect, false},
}};

class BoosterButton : public DelayedButton {
public:
    explicit BoosterButton(const BoosterButtonKind& kind) : kind_(&kind) {}

    double desactive_boost = 0;  // 1 once this run's use is spent
    QV_FIELDS(desactive_boost)

    void on_create() override;
    void on_step() override { anchor_button_to_view(*this, kind_->view_x, kind_->view_y); }
    void on_draw() override;

protected:
    bool accepts_tap() const override { return desactive_boost == 0; }
    void act() override;

private:
    const BoosterButtonKind* kind_;
    SpriteId ready_ = no_sprite, spent_ = no_sprite;
};

}  // namespace qv
