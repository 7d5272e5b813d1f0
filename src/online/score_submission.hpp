#pragma once
// The score submission: one POST with an empty body, everything in the query,
// in the fixed form the score server reads:
//   /Quorvex/Quorvex_sendscore.php?game1&score=987&code=CODE&name=ANNA7&game=SBerry
// The reply is never read.
#include <string>

#include "engine/engine.hpp"
#include "server/format/score_paths.hpp"

namespace qv {

// A number as a submission writes it: decimal digits, no fraction, no separators.
std::string whole_number(double v);

// The address of a submission on `server`. Every value is percent-encoded: the
// game's own values (names of A-Z and 0-9, fruit names, the code) are left as
// they are, while a hand-edited name cannot add pieces to the query.
std::string score_address(const std::string& server, double game, double score, const std::string& code,
                          const std::string& name, const std::string& fruit);

void Send_Score_online(Engine& e, const std::string& server, double game, double score, const std::string& code,
                       const std::string& name, const std::string& fruit);

}  // namespace qv
