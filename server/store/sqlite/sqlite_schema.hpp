#pragma once
// The SQLite schema, as the steps that build it: step n brings a database from
// version n - 1 to n. A new step is appended, never edited, once released.
#include <array>

namespace qv::server::sqlite_schema {

inline constexpr std::array steps = {
    // 1: every submission, and each name's best.
    R"(CREATE TABLE submissions (
           id INTEGER PRIMARY KEY AUTOINCREMENT,
           name TEXT NOT NULL,
           fruit TEXT NOT NULL,
           score INTEGER NOT NULL,
           received_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')));
       CREATE TABLE players (
           name TEXT PRIMARY KEY,
           best_score INTEGER NOT NULL,
           best_fruit TEXT NOT NULL,
           best_submission INTEGER NOT NULL REFERENCES submissions (id));
       CREATE INDEX players_by_rank ON players (best_score DESC, best_submission ASC);)",
};

}  // namespace qv::server::sqlite_schema
