#pragma once
// Scores in PostgreSQL, for many players: a pool of connections with prepared
// statements, each submission one atomic statement. Several server processes
// may share the database; the schema's set-up takes a lock so they can start
// together.
#include <string>

#include "../score_store.hpp"
#include "postgres_pool.hpp"

namespace qv::server {

class PostgresStore : public ScoreStore {
public:
    PostgresStore(const std::string& address, int pool_size);

    void add(const Submission& s) override;
    std::vector<Standing> top(int count) override;
    bool ping() override;

private:
    PostgresPool pool_;
};

}  // namespace qv::server
