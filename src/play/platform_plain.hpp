#pragma once
// The plain platform and the start floor: placed by the room layout, solid
// from below as well as from above.
#include "core/game_object.hpp"

namespace qv {

// The plain platform: its own sprite in every skin.
class PlatformPlain : public GameObject {
public:
    void on_step() override;
};

// The start floor under the fruit at a run's start, drawn in the skin's art.
class StartFloor : public GameObject {
public:
    void on_step() override;
    void on_draw() override;
};

}  // namespace qv
