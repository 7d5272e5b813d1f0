#pragma once
// obj_loading_picture: what the loading screen shows while the global
// controller starts up: the game's title over the backdrop, and the waiting
// picture turning.
#include "core/game_object.hpp"

namespace qv {

class LoadingPicture : public GameObject {
public:
    void on_create() override { image_speed = 0.3; }
    void on_draw() override {
        engine().draw_sprite(sprites().spr_main_game_tittle_screen_text, 0, 0, 0);
        engine().draw_self(*this);
    }
};

}  // namespace qv
