#pragma once
// The two spawners that lay out the climb: placed up the height of a play
// room, each one reads its altitude band from its height, draws one of eleven
// outcomes of its band, creates what the outcome names and removes itself, all
// in its creation. The whole run is therefore laid out in the room's first frame.
#include "core/game_object.hpp"
#include "play/spawner_tables.hpp"

namespace qv {

class Spawner : public GameObject {
public:
    explicit Spawner(const OutcomeTable& table) : table_(table) {}
    double random_game = 0;    // the altitude band, 0 to 4
    double select_action = 0;  // the outcome drawn, 1 to 11; 0 while none was drawn
    QV_FIELDS(random_game, select_action)

    void on_create() override;

private:
    const OutcomeTable& table_;
};

// Registers the platform spawner and the coin spawner.
void register_spawner_types(TypeRegistry& registry);

}  // namespace qv
