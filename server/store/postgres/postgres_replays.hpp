#pragma once
// The replays and their queue in PostgreSQL: any number of verifiers on any
// machines share it, each taking the oldest job nobody holds (FOR UPDATE SKIP
// LOCKED); leases are timed by the database's clock.
#include <string>

#include "../replay_store.hpp"
#include "postgres_pool.hpp"

namespace qv::server {

class PostgresReplays : public ReplayStore {
public:
    explicit PostgresReplays(const std::string& address, int pool_size = 4);

    std::int64_t enqueue(const Submission& s, std::string_view packed, EnqueueRefusal* refusal) override;
    std::optional<ReplayJob> claim(std::chrono::milliseconds lease) override;
    bool finish(std::int64_t id, std::int64_t claim, ReplayState verdict, const std::string& reason) override;
    std::vector<RunRecord> runs_of(const std::string& name, int count) override;
    std::vector<Standing> top_verified(int count) override;
    std::optional<std::string> verified_replay(std::int64_t id) override;
    std::vector<std::pair<std::string, std::int64_t>> verified_on_board(int count) override;

private:
    PostgresPool pool_;
};

}  // namespace qv::server
