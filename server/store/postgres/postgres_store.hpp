#pragma once
// Scores in PostgreSQL, for many players: a pool of connections with prepared
// statements, each batch of submissions one atomic statement and one round
// trip. Several server processes
// may share the database; the schema's set-up takes a lock so they can start
// together.
#include <string>

#include "../score_store.hpp"
#include "postgres_pool.hpp"

namespace qv::server {

class PostgresStore : public ScoreStore {
public:
    PostgresStore(const std::string& address, int pool_size);

    void add_batch(const std::vector<Submission>& batch) override;
    // PostgreSQL syncs the commits that wait together in one go.
    int concurrent_batches() const override { return 4; }
    std::vector<Standing> top(int count) override;
    bool ping() override;

private:
    PostgresPool pool_;
};

}  // namespace qv::server
