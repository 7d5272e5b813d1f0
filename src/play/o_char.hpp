#pragma once
// The fruit: bounces by itself on platforms, steered sideways by keys and tilt,
// wrapping at the sides of the play field. Touching an enemy shatters it.
#include "core/game_object.hpp"

namespace qv {

class OChar : public GameObject {
public:
    double grav = 1.6;
    double spd = 6;
    double jump = 30;
    double vspd = 0;
    double jump_sprite = 0;
    double happy_face = 0;
    double sprite_time = 6;
    double jetpack_ready = 0;
    double jetpack_time = 50;
    double time_dead = 30;
    QV_FIELDS(grav, spd, jump, vspd, jump_sprite, happy_face, sprite_time, jetpack_ready, jetpack_time, time_dead)

    void on_create() override;
    void on_step() override;
    void on_key_press(int key) override;
    void on_collision(Instance& other) override;
    void on_draw() override;

    // The fruit's collision area moved by dy meets a platform / a one-way platform.
    bool on_platform(double dy) const;
    bool on_oneway(double dy) const;

private:
    void move_sideways();
    void move_vertically();
    void bounce();
    void count_down_looks();
    void run_jetpack();
    void count_down_death();
    void shatter();
};

}  // namespace qv
