#pragma once
// The sparkle a collected pickup leaves behind: one pass of its animation.
#include "core/game_object.hpp"

namespace qv {

class Sparkle : public GameObject {
public:
    void on_create() override { image_speed = 0.3; }
    void on_animation_end() override { engine().destroy(*this); }
};

}  // namespace qv
