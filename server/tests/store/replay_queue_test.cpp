// The replay queue as a verifier looks at it: most looks find it empty, and
// such a look neither waits on a writer nor skips a job to give up on.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "server/store/replay_store.hpp"
#include "server/store/score_store.hpp"
#include "support/test_database.hpp"

namespace qv::server {
namespace {

using test::TestDatabase;

TEST(ReplayQueue, AnEmptyQueueIsSeenEmptyWhileAnotherConnectionWrites) {
    TestDatabase db;
    std::unique_ptr<ReplayStore> queue = open_replay_store(db.address());
    if (db.postgres()) GTEST_SKIP() << "a SQLite file's write lock";
    // Another connection holds the file's write lock, as a commit of scores does.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(db.address().c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::optional<ReplayJob> job;
    EXPECT_NO_THROW(job = queue->claim(std::chrono::milliseconds(30000))) << "the look waited out the lock";
    EXPECT_FALSE(job);
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
}

TEST(ReplayQueue, AJobWhoseVerifiersAllDiedIsGivenUpOnAtTheNextLook) {
    TestDatabase db;
    std::unique_ptr<ScoreStore> scores = open_store(db.address());
    std::unique_ptr<ReplayStore> queue = open_replay_store(db.address());
    // Taken as often as a job may be, its last lease run out long ago.
    const std::string long_ago = db.postgres() ? "'2000-01-01 00:00:00+00'" : "1";
    db.query("INSERT INTO submissions (name, fruit, score) VALUES ('LOST', 'apple', 10)");
    db.query(
        "INSERT INTO replays (submission, name, fruit, score, packed, state, claim, lease_until) "
        "SELECT id, 'LOST', 'apple', 10, 'x', 'verifying', " +
        std::to_string(max_replay_attempts) + ", " + long_ago + " FROM submissions WHERE name = 'LOST'");
    EXPECT_FALSE(queue->claim(std::chrono::milliseconds(30000)));
    EXPECT_EQ(db.query("SELECT state FROM replays").at(0), "rejected");
}

}  // namespace
}  // namespace qv::server
