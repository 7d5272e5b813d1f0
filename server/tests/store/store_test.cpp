// The database under the server: its schema is made and kept by the server,
// and a database it cannot use stops it with a clear word.
#include <gtest/gtest.h>

#include "server/store/score_store.hpp"
#include "support/test_database.hpp"

namespace qv::server::test {
namespace {

TEST(Store, ReopeningKeepsTheScoresAndTheSchemaVersion) {
    TestDatabase db;
    // This store is a temporary, destroyed when the statement ends, so the open below meets an
    // existing database with no first store still alive.
    open_store(db.address())->add({"ANNA7", "SBerry", 987});
    auto again = open_store(db.address());
    EXPECT_EQ(again->top(25), (std::vector<Standing>{{"ANNA7", "SBerry", 987}}));
    // Exactly one row: a reopening that recorded its version again would give two.
    EXPECT_EQ(db.query("SELECT version FROM schema_version"), std::vector<std::string>{"1"});
    EXPECT_TRUE(again->ping());
}

TEST(Store, ASchemaNewerThanTheServerIsRefused) {
    TestDatabase db;
    open_store(db.address());
    // The open above made this table and its row 1. Row 99 joins it, so the refusal has to come
    // with both present.
    db.query("INSERT INTO schema_version (version) VALUES (99)");
    try {
        open_store(db.address());
        FAIL() << "opened a database of a newer schema";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
    }
}

TEST(Store, TopGivesAsManyAsAsked) {
    TestDatabase db;
    auto store = open_store(db.address());
    // Added lowest first, so the order expected below, 5 then 4, cannot be mere insertion order.
    for (int i = 1; i <= 5; ++i) store->add({"P" + std::to_string(i), "Apple", i});
    EXPECT_EQ(store->top(2), (std::vector<Standing>{{"P5", "Apple", 5}, {"P4", "Apple", 4}}));
    EXPECT_TRUE(store->top(0).empty());
}

TEST(Store, UnusableAddressesAreRefusedWithAReason) {
    // One address per kind of database: a file path and a PostgreSQL URI, whose connect_timeout
    // bounds the wait.
    for (const std::string& address :
         {std::string("/nonexistent-dir/deeper/scores.sqlite"),
          std::string("postgresql:///nodb?host=/nonexistent-socket-dir&connect_timeout=2")}) {
        SCOPED_TRACE(address);
        EXPECT_THROW(open_store(address), StoreError);
    }
}

}  // namespace
}  // namespace qv::server::test
