#pragma once
// The addresses the game sends to and the score server answers, byte for
// byte: the score submission, and the leaderboard's three columns, each with
// two slashes after its first segment.
namespace qv {

inline constexpr const char* submit_path = "/Quorvex/Quorvex_sendscore.php";
inline constexpr const char* names_path = "/Quorvex//Quorvex_Names.php";
inline constexpr const char* characters_path = "/Quorvex//Quorvex_Character.php";
inline constexpr const char* scores_path = "/Quorvex//Quorvex_Scores.php";
// The replay of a submitted run, sent right after its submission:
//   POST /Quorvex/Quorvex_sendreplay.php?score=987&code=CODE&name=ANNA7&game=SBerry, the packed replay as the body.
inline constexpr const char* replay_path = "/Quorvex/Quorvex_sendreplay.php";

}  // namespace qv
