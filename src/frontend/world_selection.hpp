#pragma once
// obj_random_roomgame_selection: rolls the world skin and the play room of
// the next run, and opens that room 5 frames later.
#include "core/game_object.hpp"

namespace qv {

class WorldSelection : public GameObject {
public:
    void on_create() override;
    void on_timer(int n) override;
};

}  // namespace qv
