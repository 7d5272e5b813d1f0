#pragma once
// The in-game controller: starts a run, pays time points, keeps last_score and
// draws the HUD. The backdrop and the tiled layer it creates draw the world skin.
#include "core/game_object.hpp"

namespace qv {

class GlobalsIngame : public GameObject {
public:
    void on_create() override;
    void on_step() override;
    void on_draw_gui() override;
};

class Background1 : public GameObject {
public:
    void on_step() override;
    void on_draw() override;
};

class Background2 : public GameObject {
public:
    double speed_animation_scrollx = 0;
    void on_step() override { speed_animation_scrollx -= 1; }
    void on_draw() override;
    QV_FIELDS(speed_animation_scrollx)
};

}  // namespace qv
