#pragma once
// Scores in one SQLite file: write-ahead log, a busy timeout so that another
// process holding the file only delays us, and a full sync at every commit so
// an acknowledged submission survives a crash of the process or the machine.
//
// A sync costs far more than the writing, so a batch of submissions shares
// one: SubmissionWriter gathers them, add_batch commits them together.
#include <mutex>
#include <string>
#include <vector>

#include "../score_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace qv::server {

class SqliteStore : public ScoreStore {
public:
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void add_batch(const std::vector<Submission>& batch) override;
    std::vector<Standing> top(int count) override;
    bool ping() override;

private:
    void exec(const char* sql);
    sqlite3_stmt* prepare(const char* sql);
    void migrate();
    void close();
    [[noreturn]] void fail(const char* what);

    std::mutex mutex_;  // one connection, used by one caller at a time
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_submission_ = nullptr;
    sqlite3_stmt* raise_best_ = nullptr;
    sqlite3_stmt* top_ = nullptr;
};

}  // namespace qv::server
