#pragma once
// The PostgreSQL schema, as the steps that build it: step n brings a database
// from version n - 1 to n. A new step is appended, never edited, once released.
#include <array>

namespace qv::server::postgres_schema {

inline constexpr std::array steps = {
    // 1: every submission, and each name's best.
    R"(CREATE TABLE submissions (
           id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
           name TEXT NOT NULL,
           fruit TEXT NOT NULL,
           score BIGINT NOT NULL,
           received_at TIMESTAMPTZ NOT NULL DEFAULT now());
       CREATE TABLE players (
           name TEXT PRIMARY KEY,
           best_score BIGINT NOT NULL,
           best_fruit TEXT NOT NULL,
           best_submission BIGINT NOT NULL REFERENCES submissions (id));
       CREATE INDEX players_by_rank ON players (best_score DESC, best_submission ASC);)",
};

}  // namespace qv::server::postgres_schema
