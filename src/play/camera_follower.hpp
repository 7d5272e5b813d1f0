#pragma once
// The camera follower, which the view tracks: keeps exactly what meets the view
// active, and rises with the fruit. The score marker it creates pays for new height.
#include "core/game_object.hpp"

namespace qv {

class CameraFollower : public GameObject {
public:
    void on_create() override;
    void on_step() override;
};

class RaiseScore : public GameObject {
public:
    void on_step() override;
};

}  // namespace qv
