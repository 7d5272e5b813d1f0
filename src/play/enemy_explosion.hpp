#pragma once
// The burst left where an enemy or the fruit is destroyed: one pass of its
// animation, then it removes itself.
#include "core/game_object.hpp"

namespace qv {

class EnemyExplosion : public GameObject {
public:
    void on_create() override { image_speed = 0.5; }
    void on_animation_end() override { engine().destroy(*this); }
};

}  // namespace qv
