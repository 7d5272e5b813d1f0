#pragma once
// Reading a score submission from its request target, exactly in the form the
// game sends: "?game1&score=987&code=<code>&name=ANNA7&game=SBerry", five
// pieces in this order, nothing percent-encoded.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "../store/score_store.hpp"

namespace qv::server {

// The fruits' short names, by fruit index 1 to 7.
inline constexpr std::array<std::string_view, 7> fruit_names = {"Apple", "Lemon",  "SBerry", "Pear",
                                                                "Peach", "Orange", "WMelon"};

// Scores the game can reach: a new highscore is at least 1, and no climb
// comes near a hundred million.
inline constexpr std::int64_t min_score = 1;
inline constexpr std::int64_t max_score = 99'999'999;

inline constexpr size_t max_name_length = 10;
// The name of a player who never entered one.
inline constexpr std::string_view unnamed_player = "error";

// Why a submission is refused: its status and a short reason for the reply.
struct Refusal {
    int status;
    std::string reason;
};

// Checks the whole submission, the access code included; `target` is the raw
// request target (path and query).
std::variant<Submission, Refusal> read_submission(std::string_view target, std::string_view access_code);
// The same for the replay sent after it: "?score=987&code=<code>&name=ANNA7&game=SBerry".
std::variant<Submission, Refusal> read_replay_submission(std::string_view target, std::string_view access_code);

bool is_player_name(std::string_view name);
bool is_fruit_name(std::string_view fruit);
// The score as a number, or -1 when it is not a whole number in range written
// in plain decimal digits.
std::int64_t parse_score(std::string_view text);

}  // namespace qv::server
