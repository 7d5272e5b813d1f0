#pragma once
// The replays and their queue in the scores' SQLite file, on a connection of
// their own. One machine: leases are timed by its clock.
#include <mutex>
#include <string>

#include "../replay_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace qv::server {

class SqliteReplays : public ReplayStore {
public:
    explicit SqliteReplays(const std::string& path);
    ~SqliteReplays() override;
    SqliteReplays(const SqliteReplays&) = delete;
    SqliteReplays& operator=(const SqliteReplays&) = delete;

    std::int64_t enqueue(const Submission& s, std::string_view packed, EnqueueRefusal* refusal) override;
    std::optional<ReplayJob> claim(std::chrono::milliseconds lease) override;
    bool finish(std::int64_t id, std::int64_t claim, ReplayState verdict, const std::string& reason) override;
    std::vector<RunRecord> runs_of(const std::string& name, int count) override;
    std::vector<Standing> top_verified(int count) override;
    std::optional<std::string> verified_replay(std::int64_t id) override;
    std::vector<std::pair<std::string, std::int64_t>> verified_on_board(int count) override;

private:
    class Statement;
    void exec(const char* sql);
    // Whether a job can be taken at `now`: one read of the index, no write lock.
    bool any_claimable(std::int64_t now);
    [[noreturn]] void fail(const char* what);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* claimable_ = nullptr;  // any_claimable's query, prepared once: it runs at every look at the queue
};

}  // namespace qv::server
