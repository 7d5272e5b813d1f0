/*
 * Ties each packed replay to a stored submission, queues it as a row, and hands rows to verifiers
 * under a lease. A row starts as 'queued'; claim turns it 'verifying' and raises its claim number,
 * and finish records a verdict only while that number still stands. A lease that runs out brings
 * the row back within claim's reach until its attempts are used up. The public calls each hold the
 * mutex from start to end, because they share one connection opened without SQLite's own locking.
 * The submissions table is not created here and must exist before enqueue is called.
 */
#include "sqlite_replays.hpp"

#include <sqlite3.h>

#include "../replay_sql.hpp"

namespace qv::server {

namespace {

// Runs at every open, hence IF NOT EXISTS. UNIQUE on submission allows one replay per submission
// at most, and AUTOINCREMENT never hands out an id twice, so a late verdict cannot land on a newer
// row.
constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS replays ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " submission INTEGER NOT NULL UNIQUE REFERENCES submissions (id),"
    " name TEXT NOT NULL, fruit TEXT NOT NULL, score INTEGER NOT NULL,"
    " packed BLOB NOT NULL,"
    " state TEXT NOT NULL DEFAULT 'queued',"
    " reason TEXT NOT NULL DEFAULT '',"
    " claim INTEGER NOT NULL DEFAULT 0,"
    " lease_until INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS replays_waiting ON replays (state, id);"
    "CREATE INDEX IF NOT EXISTS replays_by_name ON replays (name, state);";

// Wall clock, not a steady one: lease_until is stored in the file and must mean the same to other
// processes and after a restart.
std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// A prepared statement, finalized however its use ends.
class SqliteReplays::Statement {
public:
    // If this throws, the destructor does not run, but nothing leaks: SQLite leaves the statement
    // null when preparing fails.
    Statement(SqliteReplays& owner, const std::string& sql) : owner_(owner) {
        if (sqlite3_prepare_v2(owner.db_, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
            owner.fail("SQLite statement does not prepare");
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    // Parameters count from 1, the columns read below from 0. SQLITE_TRANSIENT makes SQLite copy
    // the bytes, so the view need not outlive the call.
    Statement& text(int i, std::string_view v) {
        sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& blob(int i, std::string_view v) {
        sqlite3_bind_blob(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& integer(int i, std::int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    // True while there is a row.
    bool step(const char* what) {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) owner_.fail(what);
        return false;
    }
    std::int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
    // Read as a blob with its byte count, so zero bytes inside a packed replay survive. SQLite
    // gives a null pointer for NULL and for an empty blob; both become an empty string.
    std::string text(int col) const {
        const void* p = sqlite3_column_blob(stmt_, col);
        return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : "";
    }

private:
    SqliteReplays& owner_;
    sqlite3_stmt* stmt_ = nullptr;
};

SqliteReplays::SqliteReplays(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close. The handle is null
        // only when SQLite could not allocate one.
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StoreError("cannot open the SQLite database " + path + ": " + why);
    }
    try {
        // Set first, so that the statements below wait up to 5 seconds for another connection's
        // lock before they fail.
        sqlite3_busy_timeout(db_, 5000);
        exec("PRAGMA journal_mode = WAL");
        exec("PRAGMA synchronous = FULL");
        exec("BEGIN IMMEDIATE");
        exec(schema);
        exec("COMMIT");
    } catch (...) {
        // The destructor does not run for a constructor that throws. Closing also rolls back a
        // transaction left open by a failed schema.
        sqlite3_close(db_);
        throw;
    }
}

SqliteReplays::~SqliteReplays() {
    // Finalized before the close, since SQLite refuses to close a connection that still has
    // statements.
    sqlite3_finalize(claimable_);
    sqlite3_close(db_);
}

void SqliteReplays::fail(const char* what) { throw StoreError(std::string(what) + ": " + sqlite3_errmsg(db_)); }

void SqliteReplays::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail("SQLite statement failed");
}

// Picks the newest matching submission that has no replay yet. If 4 and 9 both match and 9 has its
// replay, the rows come as 9, then 4, and 4 is taken; once both have one, the answer is 0 with
// already_sent. The refusal is left untouched on success.
std::int64_t SqliteReplays::enqueue(const Submission& s, std::string_view packed, EnqueueRefusal* refusal) {
    std::lock_guard lock(mutex_);
    // The write lock covers lookup and insert together, so two processes cannot both choose the
    // same submission.
    exec("BEGIN IMMEDIATE");
    try {
        Statement find(*this,
                       "SELECT s.id, (SELECT count(*) FROM replays r WHERE r.submission = s.id) FROM submissions s "
                       "WHERE s.name = ?1 AND s.score = ?2 AND s.fruit = ?3 ORDER BY s.id DESC");
        find.text(1, s.name).integer(2, s.score).text(3, s.fruit);
        std::int64_t submission = 0;
        bool any = false;
        while (find.step("cannot look up the submission")) {
            any = true;
            if (find.integer(1) == 0) {
                submission = find.integer(0);
                break;
            }
        }
        std::int64_t id = 0;
        if (submission != 0) {
            Statement add(*this,
                          "INSERT INTO replays (submission, name, fruit, score, packed) VALUES (?1, ?2, ?3, ?4, ?5)");
            add.integer(1, submission).text(2, s.name).text(3, s.fruit).integer(4, s.score).blob(5, packed);
            add.step("cannot store the replay");
            id = sqlite3_last_insert_rowid(db_);
        } else if (refusal) {
            *refusal = any ? EnqueueRefusal::already_sent : EnqueueRefusal::no_submission;
        }
        exec("COMMIT");
        return id;
    } catch (...) {
        // Called directly, not through exec, so a rollback that fails cannot replace the first
        // error.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// The caller must hold the mutex, as the kept statement is shared.
bool SqliteReplays::any_claimable(std::int64_t now) {
    if (!claimable_ && sqlite3_prepare_v3(db_,
                                          "SELECT 1 FROM replays WHERE state = 'queued' OR "
                                          "(state = 'verifying' AND lease_until < ?1) LIMIT 1",
                                          -1, SQLITE_PREPARE_PERSISTENT, &claimable_, nullptr) != SQLITE_OK)
        fail("SQLite statement does not prepare");
    sqlite3_bind_int64(claimable_, 1, now);
    const int rc = sqlite3_step(claimable_);
    // Reset before the result is judged, so a failed look does not leave a read open either.
    sqlite3_reset(claimable_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail("cannot look at the queue");
    return rc == SQLITE_ROW;
}

std::optional<ReplayJob> SqliteReplays::claim(std::chrono::milliseconds lease) {
    std::lock_guard lock(mutex_);
    const std::int64_t now = now_ms();
    // The queue is empty at most looks: that answer takes no write lock and no statement made anew.
    // A job given up on (its verifier died too often) is among those found, so it is still given up below.
    if (!any_claimable(now)) return std::nullopt;
    // The look above held no lock, so another process may have taken the job since; the update
    // then returns no row and the result is empty.
    exec("BEGIN IMMEDIATE");
    try {
        // A job whose verifier died too often is given up on, never played again.
        Statement give_up(*this,
                          "UPDATE replays SET state = 'rejected', reason = 'its verifier died on every attempt' "
                          "WHERE state = 'verifying' AND lease_until < ?1 AND claim >= ?2");
        // Must come before the take, which would otherwise hand the job out again. With a limit of
        // 3, an expired job at claim 3 is rejected here, while one at claim 2 gets its third
        // attempt.
        give_up.integer(1, now).integer(2, max_replay_attempts).step("cannot give up a job");
        Statement take(*this,
                       "UPDATE replays SET state = 'verifying', claim = claim + 1, lease_until = ?1 WHERE id = ("
                       "SELECT id FROM replays WHERE state = 'queued' OR (state = 'verifying' AND lease_until < ?2) "
                       "ORDER BY id LIMIT 1) RETURNING id, claim, name, fruit, score, packed");
        // At time 1,000,000 with a lease of 60,000 the job is held until 1,060,000 and can be
        // taken again from 1,060,001, as the comparison is strict.
        take.integer(1, now + lease.count()).integer(2, now);
        std::optional<ReplayJob> job;
        if (take.step("cannot take a job"))
            job = ReplayJob{
                take.integer(0), take.integer(1), {take.text(2), take.text(3), take.integer(4)}, take.text(5)};
        // The update must be stepped to its end: SQLite refuses to commit while a writing
        // statement is still under way.
        while (take.step("cannot take a job")) {
        }
        exec("COMMIT");
        return job;
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// The claim number shuts out a verifier that was overtaken: if claim 1 expires and another
// verifier takes the job as claim 2, a verdict for claim 1 changes nothing and returns false. An
// expired lease alone does not void a verdict, provided nobody took the job since.
bool SqliteReplays::finish(std::int64_t id, std::int64_t claim, ReplayState verdict, const std::string& reason) {
    std::lock_guard lock(mutex_);
    Statement done(*this,
                   "UPDATE replays SET state = ?1, reason = ?2, lease_until = 0 "
                   "WHERE id = ?3 AND claim = ?4 AND state = 'verifying'");
    done.text(1, state_name(verdict)).text(2, reason).integer(3, id).integer(4, claim);
    done.step("cannot record the verdict");
    return sqlite3_changes(db_) == 1;
}

std::vector<RunRecord> SqliteReplays::runs_of(const std::string& name, int count) {
    std::lock_guard lock(mutex_);
    // The count is appended as digits, so the shared query text must end where a number fits; the
    // name is bound.
    Statement q(*this, std::string(replay_sql::runs_of) + std::to_string(count));
    q.text(1, name);
    std::vector<RunRecord> out;
    while (q.step("cannot read the runs")) out.push_back({q.integer(0), q.integer(1), q.text(2), q.text(3), q.text(4)});
    return out;
}

std::vector<Standing> SqliteReplays::top_verified(int count) {
    std::lock_guard lock(mutex_);
    Statement q(*this, std::string(replay_sql::best_verified) + std::to_string(count));
    // The query's columns must stay in the order of Standing's fields: name, fruit, score,
    // verified run.
    std::vector<Standing> out;
    while (q.step("cannot read the verified board")) out.push_back({q.text(0), q.text(1), q.integer(2), q.integer(3)});
    return out;
}

std::vector<std::pair<std::string, std::int64_t>> SqliteReplays::verified_on_board(int count) {
    std::lock_guard lock(mutex_);
    Statement q(*this, replay_sql::verified_on_board);
    // Unlike the two queries above, this one takes its count as a bound parameter.
    q.integer(1, count);
    std::vector<std::pair<std::string, std::int64_t>> out;
    while (q.step("cannot read the verified runs")) out.emplace_back(q.text(0), q.integer(1));
    return out;
}

std::optional<std::string> SqliteReplays::verified_replay(std::int64_t id) {
    std::lock_guard lock(mutex_);
    // A queued, running or rejected replay gives the same empty answer as an unknown id.
    Statement q(*this, "SELECT packed FROM replays WHERE id = ?1 AND state = 'verified'");
    q.integer(1, id);
    if (!q.step("cannot read the replay")) return std::nullopt;
    return q.text(0);
}

}  // namespace qv::server
