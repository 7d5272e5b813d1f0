// The submission writer over the real store: many submitters at once are all
// told and all kept, a refused batch is told so, and the writer goes on with
// the database after it failed.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "server/store/score_store.hpp"
#include "server/store/submission_writer.hpp"
#include "support/refused_name.hpp"

namespace qv::server::test {
namespace {

// Submits one and waits for its answer.
bool submit_and_wait(SubmissionWriter& writer, Submission s) {
    std::promise<bool> stored;
    writer.submit(std::move(s), [&](bool ok) { stored.set_value(ok); });
    return stored.get_future().get();
}

TEST(Writer, ManySubmittersAreAllToldAndAllKept) {
    TestDatabase db;
    auto store = open_store(db.address());
    constexpr int threads = 8, each = 150;
    std::atomic<int> stored{0}, refused{0};
    {
        SubmissionWriter writer(*store);
        std::vector<std::thread> submitters;
        for (int t = 0; t < threads; ++t)
            submitters.emplace_back([&, t] {
                for (int i = 0; i < each; ++i) {
                    int score = 1 + t * each + i;
                    writer.submit({score % 2 ? "ODD" : "EVEN", "Apple", score},
                                  [&](bool ok) { ++(ok ? stored : refused); });
                }
            });
        for (auto& s : submitters) s.join();
    }  // the writer's end writes what is still queued
    EXPECT_EQ(stored, threads * each);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(db.count("SELECT count(*) FROM submissions"), threads * each);
    EXPECT_EQ(store->top(25),
              (std::vector<Standing>{{"EVEN", "Apple", threads * each}, {"ODD", "Apple", threads * each - 1}}));
}

TEST(Writer, ARefusedBatchIsToldAndTheNextIsKept) {
    TestDatabase db;
    auto store = open_store(db.address());
    SubmissionWriter writer(*store);
    refuse_the_refused_name(db);
    EXPECT_FALSE(submit_and_wait(writer, {refused_name, "Apple", 5}));
    EXPECT_TRUE(submit_and_wait(writer, {"ANNA7", "Lemon", 7}));
    EXPECT_EQ(db.query("SELECT name FROM submissions"), std::vector<std::string>{"ANNA7"});
}

TEST(Writer, ADroppedDatabaseConnectionCostsOneBatchAtMost) {
    TestDatabase db;
    if (!db.postgres()) GTEST_SKIP() << "a SQLite file has no connection to lose";
    auto store = open_store(db.address());
    SubmissionWriter writer(*store);
    ASSERT_TRUE(submit_and_wait(writer, {"BEFORE", "Apple", 1}));
    // The database ends every connection of the store, as a restart would.
    db.query(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
        "WHERE datname = current_database() AND pid <> pg_backend_pid()");
    int failed = 0;
    while (!submit_and_wait(writer, {"AFTER", "Lemon", 2})) ASSERT_LE(++failed, 1);
    EXPECT_EQ(db.query("SELECT name FROM submissions ORDER BY id"), (std::vector<std::string>{"BEFORE", "AFTER"}));
}

}  // namespace
}  // namespace qv::server::test
