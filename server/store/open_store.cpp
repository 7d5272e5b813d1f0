/*
 * Chooses the score store from the address's prefix. The replay store uses the same test, so one
 * address leads both to the same kind of database.
 */
#include "score_store.hpp"

#include "postgres/postgres_store.hpp"
#include "sqlite/sqlite_store.hpp"

namespace qv::server {

bool is_postgres_address(const std::string& address) {
    return address.starts_with("postgresql://") || address.starts_with("postgres://");
}

std::unique_ptr<ScoreStore> open_store(const std::string& address, const StoreOptions& options) {
    if (is_postgres_address(address)) return std::make_unique<PostgresStore>(address, options.pool_size);
    return std::make_unique<SqliteStore>(address);
}

}  // namespace qv::server
