/*
 * Makes a replayed run start from the replay's seed and profile, whatever the engine held before,
 * by acting each time the replay's room begins.
 */
#include "replay/replayed_run.hpp"

#include <memory>

#include "core/game_context.hpp"
#include "replay/profile_fields.hpp"

namespace qv {

void replay_run_on_room_start(Engine& engine, const Replay& replay, bool* restarted) {
    auto began = std::make_shared<bool>(false);
    // The replay is held by reference, so it and `restarted` must outlive the listener's last
    // call.
    engine.set_room_listener([&replay, restarted, began](Engine& e) {
        if (e.room().name != replay.room) return;
        if (*began && restarted) *restarted = true;
        *began = true;
        e.random().seed(replay.seed);
        auto& g = e.globals<GameContext>().globals;
        for (const auto& [name, value] : replay.profile)
            if (const ProfileField* f = find_profile_field(name)) g.*(f->field) = value;
    });
}

}  // namespace qv
