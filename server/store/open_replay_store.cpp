/*
 * Sends the two PostgreSQL URL schemes to PostgresReplays, and hands every other address to SQLite
 * unchanged.
 */
#include "replay_store.hpp"

#include "postgres/postgres_replays.hpp"
#include "sqlite/sqlite_replays.hpp"

namespace qv::server {

std::unique_ptr<ReplayStore> open_replay_store(const std::string& address) {
    if (is_postgres_address(address)) return std::make_unique<PostgresReplays>(address);
    return std::make_unique<SqliteReplays>(address);
}

}  // namespace qv::server
