#pragma once
// Scores in one SQLite file: write-ahead log, a busy timeout so that another
// process holding the file only delays us, and a full sync at every commit so
// an acknowledged submission survives a crash of the process or the machine.
//
// A sync costs far more than the writing, so submissions that arrive together
// share one: the first becomes the writer and commits everything queued
// meanwhile in one transaction, and each is acknowledged once that commits.
#include <condition_variable>
#include <exception>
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

    void add(const Submission& s) override;
    std::vector<Standing> top(int count) override;
    bool ping() override;

private:
    struct Queued {
        const Submission* submission;
        bool done = false;
        std::exception_ptr error;
    };

    void write_batch(const std::vector<Queued*>& batch);
    void exec(const char* sql);
    sqlite3_stmt* prepare(const char* sql);
    void migrate();
    void close();
    [[noreturn]] void fail(const char* what);

    std::mutex queue_mutex_;  // guards queue_, writing_ and every Queued
    std::condition_variable written_;
    std::vector<Queued*> queue_;
    bool writing_ = false;

    std::mutex mutex_;  // one connection, used by one request at a time
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_submission_ = nullptr;
    sqlite3_stmt* raise_best_ = nullptr;
    sqlite3_stmt* top_ = nullptr;
};

}  // namespace qv::server
