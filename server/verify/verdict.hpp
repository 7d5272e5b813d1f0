#pragma once
// Whether a replay proves its submission: it is played again with the game's
// own logic, and the submission is verified only when the run ends on the
// game-over screen after exactly its frames, with exactly the submitted score
// and fruit. A replay of another version of the rules is kept and marked,
// never played.
#include <string>

#include "replay/replay_player.hpp"
#include "server/store/replay_store.hpp"

namespace qv::server {

struct Verdict {
    ReplayState state = ReplayState::rejected;
    std::string reason;
};

Verdict verify_replay(const ReplayPlayer& player, const Submission& submitted, const std::string& packed);

}  // namespace qv::server
