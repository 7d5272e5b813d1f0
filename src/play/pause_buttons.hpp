#pragma once
// The pause and resume buttons. Pausing freezes the play world by
// deactivating a fixed list of types and puts up the resume button; resuming
// brings back what is in view and the named types, and removes the button.
#include <array>

#include "core/delayed_button.hpp"

namespace qv {

// What the pause freezes, in this order; the pause button comes last, since it
// deactivates itself. Everything else (the boost effect, pop-ups, sparkles,
// puffs, shatters, explosions, backgrounds, the global controller and the
// resume button) keeps running.
inline constexpr std::array<TypeId TypeIds::*, 19> paused_types{
    &TypeIds::obj_start_floor,
    &TypeIds::obj_Platform,
    &TypeIds::o_platform_oneway,
    &TypeIds::o_platform_oneway_mobile,
    &TypeIds::obj_coin,
    &TypeIds::obj_red_jewel,
    &TypeIds::obj_yellow_jewel,
    &TypeIds::obj_blue_jewel,
    &TypeIds::o_char,
    &TypeIds::obj_raise_score,
    &TypeIds::obj_camera_follower,
    &TypeIds::obj_globals_ingame,
    &TypeIds::obj_enemy,
    &TypeIds::obj_enemy_2,
    &TypeIds::obj_jetpack_button,
    &TypeIds::obj_jet_pack_boost_effect,
    &TypeIds::obj_power_shield,
    &TypeIds::obj_power_shield_effect,
    &TypeIds::obj_pause_button,
};

// What the resume brings back wherever it is: the HUD and the in-run buttons,
// and the fruit with the effects riding on it, so that a fruit below the view
// (falling to its end, or thrown down by an enemy) still ends the run.
inline constexpr std::array<TypeId TypeIds::*, 7> resumed_types{
    &TypeIds::obj_globals_ingame,
    &TypeIds::obj_jetpack_button,
    &TypeIds::obj_power_shield,
    &TypeIds::obj_pause_button,
    &TypeIds::o_char,
    &TypeIds::obj_power_shield_effect,
    &TypeIds::obj_jet_pack_boost_effect,
};

// Freezes the play world.
void pause_play(Engine& e, const TypeIds& ids);
// Brings back everything inside the view and the resumed types. Instances
// outside the view stay frozen until the camera follower's view reaches them.
void resume_play(Engine& e, const TypeIds& ids);

// Losing the window's focus taps the pause button: the run pauses as the
// player would pause it, and only the resume button brings it back.
class PauseButton : public DelayedButton {
public:
    void on_step() override;
    void on_draw() override;

protected:
    void act() override;
};

class ResumeButton : public DelayedButton {
public:
    void on_step() override { anchor_button_to_view(*this, 5, 390); }
    void on_draw() override;

protected:
    void act() override;
};

}  // namespace qv
