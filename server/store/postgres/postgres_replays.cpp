/*
 * Keeps replays and their verification queue in one table, where a row's state, claim number and
 * lease time coordinate all verifiers. enqueue() ties a replay to a stored submission, claim()
 * moves a row to 'verifying' and raises its claim number, and finish() writes a verdict only while
 * that number still stands. Each of these borrows one pooled connection and sends its SQL through
 * run(), which turns failures into StoreError. The submissions and players tables must already
 * exist when the queries run, as the schema here does not create them.
 */
#include "postgres_replays.hpp"

#include <libpq-fe.h>

#include <memory>

#include "../replay_sql.hpp"

namespace qv::server {

namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The same key as the scores' schema lock: one schema set-up at a time.
constexpr long long schema_lock_key = 0x51756f72766578;

// enqueue()'s ON CONFLICT depends on the UNIQUE submission. A claim of 0 means never taken, so the
// first taking is number 1.
constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS replays ("
    " id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
    " submission BIGINT NOT NULL UNIQUE,"
    " name TEXT NOT NULL, fruit TEXT NOT NULL, score BIGINT NOT NULL,"
    " packed BYTEA NOT NULL,"
    " state TEXT NOT NULL DEFAULT 'queued',"
    " reason TEXT NOT NULL DEFAULT '',"
    " claim BIGINT NOT NULL DEFAULT 0,"
    " lease_until TIMESTAMPTZ NOT NULL DEFAULT '-infinity');"
    "CREATE INDEX IF NOT EXISTS replays_waiting ON replays (state, id);"
    "CREATE INDEX IF NOT EXISTS replays_by_name ON replays (name, state);";

// Sends one statement and returns its result in text format. Parameters go as text except the one
// at index binary_param, whose raw bytes need no escaping. libpq uses the lengths for that one
// only; a text parameter ends at its first NUL.
Result run(PGconn* conn, const std::string& sql, std::vector<std::string> params, const char* what,
           int binary_param = -1) {
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (size_t i = 0; i < params.size(); ++i) {
        values.push_back(params[i].data());
        lengths.push_back(static_cast<int>(params[i].size()));
        formats.push_back(static_cast<int>(i) == binary_param ? 1 : 0);
    }
    Result r(PQexecParams(conn, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(), lengths.data(),
                          formats.data(), 0),
             &PQclear);
    ExecStatusType st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw StoreError(std::string(what) + ": " + PQerrorMessage(conn));
    return r;
}

std::int64_t number(const Result& r, int row, int col) {
    return std::strtoll(PQgetvalue(r.get(), row, col), nullptr, 10);
}
std::string text(const Result& r, int row, int col) { return PQgetvalue(r.get(), row, col); }

// In a text result a BYTEA column arrives escaped. The decoded length is passed on to the string,
// so zero bytes inside a replay survive.
std::string unescaped_bytes(const Result& r, int row, int col) {
    size_t n = 0;
    unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(r.get(), row, col)), &n);
    if (!raw) throw StoreError("cannot read a replay's bytes");
    std::string out(reinterpret_cast<char*>(raw), n);
    PQfreemem(raw);
    return out;
}

}  // namespace

PostgresReplays::PostgresReplays(const std::string& address, int pool_size)
    : pool_(address, pool_size, [](PGconn* c) { PQclear(PQexec(c, "SET statement_timeout = '5s'")); }) {
    PGconn* conn = pool_.connect();
    try {
        // The advisory lock lasts until the transaction ends, so it covers the whole set-up. IF
        // NOT EXISTS alone can still fail when two sessions create the same table at once.
        run(conn, "BEGIN", {}, "cannot start the replays' schema");
        run(conn, "SELECT pg_advisory_xact_lock(" + std::to_string(schema_lock_key) + ")", {},
            "cannot lock the schema");
        // Several statements in one go, which only the simple protocol takes.
        Result made(PQexec(conn, schema), &PQclear);
        if (!made || PQresultStatus(made.get()) != PGRES_COMMAND_OK)
            throw StoreError(std::string("cannot create the replays' schema: ") + PQerrorMessage(conn));
        run(conn, "COMMIT", {}, "cannot commit the replays' schema");
    } catch (...) {
        // Closing the connection abandons the open transaction, which undoes a half-made schema
        // and releases the lock.
        PQfinish(conn);
        throw;
    }
    PQfinish(conn);
}

// Returns the new replay's id, or 0 when none was stored. If submissions 7 and 9 match equally,
// the first replay goes to 9, the second to 7, and a third is refused as already_sent.
std::int64_t PostgresReplays::enqueue(const Submission& s, std::string_view packed, EnqueueRefusal* refusal) {
    PostgresPool::Lease lease = pool_.acquire();
    // The newest such submission without a replay; the unique key keeps two
    // replays sent at once from both taking it.
    Result r = run(lease.get(),
                   "INSERT INTO replays (submission, name, fruit, score, packed) "
                   "SELECT s.id, s.name, s.fruit, s.score, $4::bytea FROM submissions s "
                   "WHERE s.name = $1 AND s.score = $2::bigint AND s.fruit = $3 "
                   "AND NOT EXISTS (SELECT 1 FROM replays r WHERE r.submission = s.id) "
                   "ORDER BY s.id DESC LIMIT 1 ON CONFLICT (submission) DO NOTHING RETURNING id",
                   {s.name, std::to_string(s.score), s.fruit, std::string(packed)}, "cannot store the replay", 3);
    if (PQntuples(r.get()) == 1) return number(r, 0, 0);
    if (refusal) {
        // Asked only after a refusal: a matching submission that gave no row already has its
        // replay, or lost it to another sender just now.
        Result any =
            run(lease.get(), "SELECT count(*) FROM submissions WHERE name = $1 AND score = $2::bigint AND fruit = $3",
                {s.name, std::to_string(s.score), s.fruit}, "cannot look up the submission");
        *refusal = number(any, 0, 0) > 0 ? EnqueueRefusal::already_sent : EnqueueRefusal::no_submission;
    }
    return 0;
}

std::optional<ReplayJob> PostgresReplays::claim(std::chrono::milliseconds lease_time) {
    PostgresPool::Lease lease = pool_.acquire();
    std::string ms = std::to_string(lease_time.count());
    // This must come before the taking below, which accepts a lapsed job whatever its claim
    // number. With a limit of 3, a job that lapsed at claim 2 is taken again as 3, while one that
    // lapsed at 3 is rejected here.
    run(lease.get(),
        "UPDATE replays SET state = 'rejected', reason = 'its verifier died on every attempt' "
        "WHERE state = 'verifying' AND lease_until < clock_timestamp() AND claim >= $1::bigint",
        {std::to_string(max_replay_attempts)}, "cannot give up a job");
    // Raising the claim number in the same statement that renews the lease shuts out the previous
    // holder's verdict. Rows locked by another verifier are skipped rather than waited for.
    Result r = run(
        lease.get(),
        "UPDATE replays SET state = 'verifying', claim = claim + 1, "
        "lease_until = clock_timestamp() + $1::bigint * interval '1 millisecond' WHERE id = ("
        "SELECT id FROM replays WHERE state = 'queued' OR (state = 'verifying' AND lease_until < clock_timestamp()) "
        "ORDER BY id LIMIT 1 FOR UPDATE SKIP LOCKED) RETURNING id, claim, name, fruit, score, packed",
        {ms}, "cannot take a job");
    // No row means that nothing is waiting, or that others hold or are just taking what is.
    if (PQntuples(r.get()) != 1) return std::nullopt;
    return ReplayJob{
        number(r, 0, 0), number(r, 0, 1), {text(r, 0, 2), text(r, 0, 3), number(r, 0, 4)}, unescaped_bytes(r, 0, 5)};
}

// If one verifier holds claim 1, its lease lapses and another takes the job as 2, the first one's
// verdict matches no row and returns false. The lease time itself is not tested, so a late verdict
// still counts while nobody has retaken or given up the job.
bool PostgresReplays::finish(std::int64_t id, std::int64_t claim, ReplayState verdict, const std::string& reason) {
    PostgresPool::Lease lease = pool_.acquire();
    Result r =
        run(lease.get(),
            "UPDATE replays SET state = $1, reason = $2, lease_until = '-infinity' "
            "WHERE id = $3::bigint AND claim = $4::bigint AND state = 'verifying'",
            {state_name(verdict), reason, std::to_string(id), std::to_string(claim)}, "cannot record the verdict");
    // PQcmdTuples gives the number of changed rows as text; the id is the primary key, so it is
    // "0" or "1".
    return std::string(PQcmdTuples(r.get())) == "1";
}

std::vector<RunRecord> PostgresReplays::runs_of(const std::string& name, int count) {
    PostgresPool::Lease lease = pool_.acquire();
    // The shared SQL ends in "LIMIT ", so the count is appended as digits while the name stays a
    // bound parameter. PostgreSQL refuses a negative count, which surfaces as StoreError.
    Result r =
        run(lease.get(), std::string(replay_sql::runs_of) + std::to_string(count), {name}, "cannot read the runs");
    std::vector<RunRecord> out;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        out.push_back({number(r, i, 0), number(r, i, 1), text(r, i, 2), text(r, i, 3), text(r, i, 4)});
    return out;
}

// The fourth column is the replay's id, which verified_replay() accepts.
std::vector<Standing> PostgresReplays::top_verified(int count) {
    PostgresPool::Lease lease = pool_.acquire();
    Result r = run(lease.get(), std::string(replay_sql::best_verified) + std::to_string(count), {},
                   "cannot read the verified board");
    std::vector<Standing> out;
    for (int i = 0; i < PQntuples(r.get()); ++i)
        out.push_back({text(r, i, 0), text(r, i, 1), number(r, i, 2), number(r, i, 3)});
    return out;
}

// Here the limit is a bound parameter and counts names on the board, not rows returned: a name
// whose best score has no verified run is absent. The query sets no order for its rows.
std::vector<std::pair<std::string, std::int64_t>> PostgresReplays::verified_on_board(int count) {
    PostgresPool::Lease lease = pool_.acquire();
    Result r =
        run(lease.get(), replay_sql::verified_on_board, {std::to_string(count)}, "cannot read the verified runs");
    std::vector<std::pair<std::string, std::int64_t>> out;
    for (int i = 0; i < PQntuples(r.get()); ++i) out.emplace_back(text(r, i, 0), number(r, i, 1));
    return out;
}

// An unknown id and a run that is not verified both give nullopt, so a caller cannot tell them
// apart.
std::optional<std::string> PostgresReplays::verified_replay(std::int64_t id) {
    PostgresPool::Lease lease = pool_.acquire();
    Result r = run(lease.get(), "SELECT packed FROM replays WHERE id = $1::bigint AND state = 'verified'",
                   {std::to_string(id)}, "cannot read the replay");
    if (PQntuples(r.get()) != 1) return std::nullopt;
    return unescaped_bytes(r, 0, 0);
}

}  // namespace qv::server
