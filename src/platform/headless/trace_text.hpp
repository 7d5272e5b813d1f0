#pragma once
// Text for the trace, which is JSON and so UTF-8: what a peer sent (a reply's
// body, a name on the leaderboard) may be any bytes.
#include <string>
#include <string_view>

namespace qv {

// `text` with its well-formed UTF-8 kept as it is and every byte that is not
// part of a well-formed character written as the four characters \xHH
// (upper-case hex).
std::string trace_text(std::string_view text);

}  // namespace qv
