#include "postgres_store.hpp"

#include <libpq-fe.h>

#include <memory>

#include "binary_array.hpp"
#include "postgres_schema.hpp"

namespace qv::server {

namespace {

// Type ids of the statements' parameters, so that no parameter's type is left
// to inference.
constexpr Oid text_oid = 25;
constexpr Oid bigint_oid = 20;
constexpr Oid int_oid = 23;
constexpr Oid text_array_oid = 1009;
constexpr Oid bigint_array_oid = 1016;

// A whole batch in one statement, so it is stored whole or not at all, in one
// round trip: the three arrays hold the batch's names, fruits and scores.
// Every submission is inserted in the batch's order, so an earlier one has
// the lower id. Each name's best is raised once, from its best in the batch
// (a statement's ON CONFLICT may touch a row only once), and only by a
// strictly higher score: ties go to the earlier submission, within the batch
// by the lower id and against the stored best by keeping it. The players'
// rows are written in the names' order, so batches of several server
// processes lock the rows they share in the same order and cannot deadlock.
constexpr const char* add_batch_sql =
    "WITH batch AS (SELECT * FROM unnest($1::text[], $2::text[], $3::bigint[]) WITH ORDINALITY "
    "AS b (name, fruit, score, place)), "
    "kept AS (INSERT INTO submissions (name, fruit, score) SELECT name, fruit, score FROM batch ORDER BY place "
    "RETURNING id, name, fruit, score), "
    "best AS (SELECT DISTINCT ON (name) name, fruit, score, id FROM kept ORDER BY name, score DESC, id) "
    "INSERT INTO players (name, best_score, best_fruit, best_submission) "
    "SELECT name, score, fruit, id FROM best ORDER BY name "
    "ON CONFLICT (name) DO UPDATE SET best_score = excluded.best_score, "
    "best_fruit = excluded.best_fruit, best_submission = excluded.best_submission "
    "WHERE excluded.best_score > players.best_score";
constexpr const char* top_sql =
    "SELECT name, best_fruit, best_score FROM players ORDER BY best_score DESC, best_submission ASC LIMIT $1";

// Any key for the advisory lock that keeps two starting servers from building
// the schema at once; it only has to be the same in every server.
constexpr long long schema_lock_key = 0x51756f72766578;  // "Quorvex"

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

std::string why(PGconn* conn) {
    std::string w = PQerrorMessage(conn);
    while (!w.empty() && (w.back() == '\n' || w.back() == ' ')) w.pop_back();
    return w;
}

Result check(PGconn* conn, PGresult* raw, const char* what) {
    Result r(raw, &PQclear);
    ExecStatusType st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) throw StoreError(std::string(what) + ": " + why(conn));
    return r;
}

void exec(PGconn* conn, const std::string& sql, const char* what) { check(conn, PQexec(conn, sql.c_str()), what); }

void prepare_session(PGconn* conn) {
    // Keep a stuck query from holding a request thread for long.
    exec(conn, "SET statement_timeout = '5s'", "cannot set up the PostgreSQL session");
    const Oid add_types[] = {text_array_oid, text_array_oid, bigint_array_oid};
    check(conn, PQprepare(conn, "add_batch", add_batch_sql, 3, add_types), "cannot prepare the submissions");
    const Oid top_types[] = {int_oid};
    check(conn, PQprepare(conn, "top", top_sql, 1, top_types), "cannot prepare the leaderboard");
}

void migrate(PGconn* conn) {
    exec(conn, "BEGIN", "cannot start the schema's set-up");
    try {
        exec(conn, "SELECT pg_advisory_xact_lock(" + std::to_string(schema_lock_key) + ")", "cannot lock the schema");
        exec(conn, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)",
             "cannot create the schema's version table");
        Result r = check(conn, PQexec(conn, "SELECT coalesce(max(version), 0) FROM schema_version"),
                         "cannot read the schema's version");
        int version = std::atoi(PQgetvalue(r.get(), 0, 0));
        const int latest = static_cast<int>(postgres_schema::steps.size());
        if (version > latest)
            throw StoreError("the database's schema (version " + std::to_string(version) +
                             ") is newer than this server knows (" + std::to_string(latest) + ")");
        for (int v = version + 1; v <= latest; ++v) {
            exec(conn, postgres_schema::steps[static_cast<size_t>(v - 1)], "cannot update the schema");
            exec(conn, "INSERT INTO schema_version (version) VALUES (" + std::to_string(v) + ")",
                 "cannot record the schema's version");
        }
        exec(conn, "COMMIT", "cannot commit the schema");
    } catch (...) {
        PQclear(PQexec(conn, "ROLLBACK"));
        throw;
    }
}

}  // namespace

PostgresStore::PostgresStore(const std::string& address, int pool_size) : pool_(address, pool_size, prepare_session) {
    PGconn* conn = pool_.connect();
    try {
        migrate(conn);
    } catch (...) {
        PQfinish(conn);
        throw;
    }
    PQfinish(conn);
}

void PostgresStore::add_batch(const std::vector<Submission>& batch) {
    if (batch.empty()) return;
    BinaryArray names(text_oid, batch.size()), fruits(text_oid, batch.size()), scores(bigint_oid, batch.size());
    for (const Submission& s : batch) {
        names.add_text(s.name);
        fruits.add_text(s.fruit);
        scores.add_bigint(s.score);
    }
    const char* values[] = {names.data(), fruits.data(), scores.data()};
    const int lengths[] = {names.size(), fruits.size(), scores.size()};
    const int binary[] = {1, 1, 1};
    PostgresPool::Lease lease = pool_.acquire();
    check(lease.get(), PQexecPrepared(lease.get(), "add_batch", 3, values, lengths, binary, 0),
          "cannot store the submissions");
}

std::vector<Standing> PostgresStore::top(int count) {
    PostgresPool::Lease lease = pool_.acquire();
    std::string limit = std::to_string(count);
    const char* values[] = {limit.c_str()};
    Result r = check(lease.get(), PQexecPrepared(lease.get(), "top", 1, values, nullptr, nullptr, 0),
                     "cannot read the leaderboard");
    std::vector<Standing> out;
    for (int row = 0; row < PQntuples(r.get()); ++row)
        out.push_back({PQgetvalue(r.get(), row, 0), PQgetvalue(r.get(), row, 1),
                       std::strtoll(PQgetvalue(r.get(), row, 2), nullptr, 10)});
    return out;
}

bool PostgresStore::ping() {
    try {
        PostgresPool::Lease lease = pool_.acquire();
        check(lease.get(), PQexec(lease.get(), "SELECT 1"), "no answer");
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

}  // namespace qv::server
