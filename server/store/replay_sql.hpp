#pragma once
// What both databases ask of the replays in the same words.
namespace qv::server::replay_sql {

// Each name's best verified run: no verified run of the name scores more, or
// as much from an earlier submission.
inline constexpr const char* best_verified =
    "SELECT r.name, r.fruit, r.score, r.id FROM replays r WHERE r.state = 'verified' AND NOT EXISTS ("
    "SELECT 1 FROM replays b WHERE b.state = 'verified' AND b.name = r.name AND "
    "(b.score > r.score OR (b.score = r.score AND b.submission < r.submission))) "
    "ORDER BY r.score DESC, r.submission ASC LIMIT ";

// The verified run behind each score of the board of all submissions.
inline constexpr const char* verified_on_board =
    "SELECT r.name, r.id FROM replays r JOIN (SELECT name, best_score FROM players "
    "ORDER BY best_score DESC, best_submission ASC LIMIT $1) p ON p.name = r.name AND p.best_score = r.score "
    "WHERE r.state = 'verified'";

inline constexpr const char* runs_of =
    "SELECT id, score, fruit, state, reason FROM replays WHERE name = $1 ORDER BY id DESC LIMIT ";

}  // namespace qv::server::replay_sql
