#include "play/spawners.hpp"

namespace qv {

void Spawner::on_create() {
    random_game = altitude_band(y);
    if (random_game != 0) {
        select_action = engine().random().irandom_range(1, outcome_count);
        const Outcome& o = outcome_of(table_, static_cast<int>(random_game), static_cast<int>(select_action));
        // The thing at the spawner comes first, so the enemy above is created after it.
        engine().create(ids().*o.here, x, y);
        if (o.enemy_above) engine().create(ids().*o.enemy_above, x, y - enemy_lift);
    }
    engine().destroy(*this);
}

void register_spawner_types(TypeRegistry& r) {
    r.add({.name = "obj_platform_random", .factory = [] { return std::make_unique<Spawner>(platform_outcomes); }});
    r.add({.name = "obj_coins_random", .factory = [] { return std::make_unique<Spawner>(coin_outcomes); }});
}

}  // namespace qv
