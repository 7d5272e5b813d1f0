#pragma once
// The replay of a submitted run: sent right after the submission, to the same
// server, with the same name, score and fruit, the packed replay as the body.
// Its reply is never read, so a replay refused or lost changes nothing for
// the player.
#include <string>

#include "engine/engine.hpp"

namespace qv {

std::string replay_address(const std::string& server, double score, const std::string& code, const std::string& name,
                           const std::string& fruit);

// Sends nothing when there is no replay (a game played without a recorder).
void send_run_replay(Engine& e, const std::string& server, double score, const std::string& code,
                     const std::string& name, const std::string& fruit, const std::string& packed_replay);

}  // namespace qv
