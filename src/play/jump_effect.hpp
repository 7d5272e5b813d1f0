#pragma once
// The bounce puff the fruit leaves under itself: one pass of its animation.
#include "core/game_object.hpp"

namespace qv {

class PlayerJumpEffect : public GameObject {
public:
    void on_create() override { image_speed = 0.6; }
    void on_animation_end() override { engine().destroy(*this); }
};

}  // namespace qv
