#pragma once
// The start of a replayed run, wherever it is played (a verifier, the
// watch page): when the replay's room begins, the run's own seed and the
// profile values it was played with take the place of whatever the launch had.
#include "engine/engine.hpp"
#include "replay/replay_text.hpp"

namespace qv {

// Listens to the engine's rooms; `restarted` is set when the replay's room
// begins a second time (a replay holds one run, never a restart).
void replay_run_on_room_start(Engine& engine, const Replay& replay, bool* restarted = nullptr);

}  // namespace qv
