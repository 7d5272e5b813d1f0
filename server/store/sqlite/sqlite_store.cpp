#include "sqlite_store.hpp"

#include <sqlite3.h>

#include "sqlite_schema.hpp"

namespace qv::server {

namespace {

// A statement reset on every exit from a use, so the connection never keeps a
// read open by accident.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

}  // namespace

SqliteStore::SqliteStore(const std::string& path) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open the SQLite database " + path + ": " + why);
    }
    try {
        sqlite3_busy_timeout(db_, 5000);
        exec("PRAGMA journal_mode = WAL");
        exec("PRAGMA synchronous = FULL");
        exec("PRAGMA foreign_keys = ON");
        migrate();
        insert_submission_ = prepare("INSERT INTO submissions (name, fruit, score) VALUES (?1, ?2, ?3)");
        // A name's best changes only for a strictly higher score: on a tie the
        // earlier submission keeps its place.
        raise_best_ = prepare(
            "INSERT INTO players (name, best_score, best_fruit, best_submission) "
            "VALUES (?1, ?3, ?2, last_insert_rowid()) "
            "ON CONFLICT (name) DO UPDATE SET best_score = excluded.best_score, "
            "best_fruit = excluded.best_fruit, best_submission = excluded.best_submission "
            "WHERE excluded.best_score > players.best_score");
        top_ = prepare(
            "SELECT name, best_fruit, best_score FROM players "
            "ORDER BY best_score DESC, best_submission ASC LIMIT ?1");
    } catch (...) {
        close();
        throw;
    }
}

SqliteStore::~SqliteStore() { close(); }

void SqliteStore::close() {
    sqlite3_finalize(insert_submission_);
    sqlite3_finalize(raise_best_);
    sqlite3_finalize(top_);
    insert_submission_ = raise_best_ = top_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteStore::fail(const char* what) { throw StoreError(std::string(what) + ": " + sqlite3_errmsg(db_)); }

void SqliteStore::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail("SQLite statement failed");
}

sqlite3_stmt* SqliteStore::prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        fail("SQLite statement does not prepare");
    return stmt;
}

void SqliteStore::migrate() {
    // The immediate transaction holds off other processes opening the same
    // file until the schema is complete.
    exec("BEGIN IMMEDIATE");
    try {
        exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        sqlite3_stmt* read = prepare("SELECT max(version) FROM schema_version");
        int version = 0;
        if (sqlite3_step(read) == SQLITE_ROW) version = sqlite3_column_int(read, 0);
        sqlite3_finalize(read);
        const int latest = static_cast<int>(sqlite_schema::steps.size());
        if (version > latest)
            throw StoreError("the database's schema (version " + std::to_string(version) +
                             ") is newer than this server knows (" + std::to_string(latest) + ")");
        for (int v = version + 1; v <= latest; ++v) {
            exec(sqlite_schema::steps[static_cast<size_t>(v - 1)]);
            exec(("INSERT INTO schema_version (version) VALUES (" + std::to_string(v) + ")").c_str());
        }
        exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteStore::add_batch(const std::vector<Submission>& batch) {
    if (batch.empty()) return;
    std::lock_guard lock(mutex_);
    // Immediate: the write lock is taken at the start, so no other process
    // can make the commit fail half-way with a busy database.
    exec("BEGIN IMMEDIATE");
    try {
        // In the batch's order, so a later tie never takes an earlier
        // submission's place, within the batch or against the stored best.
        for (const Submission& s : batch) {
            for (sqlite3_stmt* stmt : {insert_submission_, raise_best_}) {
                StatementUse use{stmt};
                sqlite3_bind_text(stmt, 1, s.name.data(), static_cast<int>(s.name.size()), SQLITE_STATIC);
                sqlite3_bind_text(stmt, 2, s.fruit.data(), static_cast<int>(s.fruit.size()), SQLITE_STATIC);
                sqlite3_bind_int64(stmt, 3, s.score);
                if (sqlite3_step(stmt) != SQLITE_DONE) fail("cannot store the submission");
            }
        }
        exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::vector<Standing> SqliteStore::top(int count) {
    std::lock_guard lock(mutex_);
    StatementUse use{top_};
    sqlite3_bind_int(top_, 1, count);
    std::vector<Standing> out;
    int rc;
    while ((rc = sqlite3_step(top_)) == SQLITE_ROW) {
        auto text = [&](int col) {
            const unsigned char* t = sqlite3_column_text(top_, col);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        out.push_back({text(0), text(1), sqlite3_column_int64(top_, 2)});
    }
    if (rc != SQLITE_DONE) fail("cannot read the leaderboard");
    return out;
}

bool SqliteStore::ping() {
    std::lock_guard lock(mutex_);
    return sqlite3_exec(db_, "SELECT 1 FROM players LIMIT 1", nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace qv::server
