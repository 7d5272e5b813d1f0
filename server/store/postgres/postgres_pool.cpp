/*
 * Lends connections to threads and takes them back, tracking idle ones and the slots with none
 * open. acquire() reuses the last one returned or fills an empty slot; a lease's end calls
 * give_back(), which keeps or closes it. The mutex guards both records, and connecting happens
 * outside it.
 */
#include "postgres_pool.hpp"

#include <libpq-fe.h>

#include "../score_store.hpp"

namespace qv::server {

namespace {
constexpr auto acquire_wait = std::chrono::seconds(5);
}

PostgresPool::PostgresPool(std::string address, int size, std::function<void(PGconn*)> prepare)
    : address_(std::move(address)), prepare_(std::move(prepare)), empty_slots_(size < 1 ? 1 : size) {}

// Closes idle connections only, so every lease must end before the pool does.
PostgresPool::~PostgresPool() {
    for (PGconn* c : idle_) PQfinish(c);
}

PGconn* PostgresPool::connect() const {
    // The address's own settings win over these defaults, as they come later.
    const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* values[] = {"5", "quorvex-server", address_.c_str(), nullptr};
    // The final 1 lets libpq expand dbname, so a whole URL can stand there.
    PGconn* conn = PQconnectdbParams(keys, values, 1);
    if (!conn) throw StoreError("cannot reach PostgreSQL: out of memory");
    if (PQstatus(conn) != CONNECTION_OK) {
        // Copied before PQfinish, which frees the message.
        std::string why = PQerrorMessage(conn);
        PQfinish(conn);
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        throw StoreError("cannot reach PostgreSQL: " + why);
    }
    // Notices (such as "already exists, skipping") are no news to anyone here.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    return conn;
}

PostgresPool::Lease PostgresPool::acquire() {
    std::unique_lock lock(mutex_);
    if (!freed_.wait_for(lock, acquire_wait, [&] { return !idle_.empty() || empty_slots_ > 0; }))
        throw StoreError("no PostgreSQL connection came free in time");
    if (!idle_.empty()) {
        PGconn* conn = idle_.back();
        idle_.pop_back();
        return Lease(*this, conn);
    }
    // Reserved before unlocking, so threads connecting at once cannot exceed the pool's size.
    --empty_slots_;
    lock.unlock();
    try {
        PGconn* conn = connect();
        try {
            prepare_(conn);
        } catch (...) {
            PQfinish(conn);
            throw;
        }
        return Lease(*this, conn);
    } catch (...) {
        // A failed attempt returns its slot, or the pool would shrink for good.
        lock.lock();
        ++empty_slots_;
        freed_.notify_one();
        throw;
    }
}

void PostgresPool::give_back(PGconn* conn) {
    // A connection left inside a transaction is closed too, so no later borrower inherits it.
    bool healthy = PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) == PQTRANS_IDLE;
    if (!healthy) PQfinish(conn);
    std::lock_guard lock(mutex_);
    if (healthy)
        idle_.push_back(conn);
    else
        ++empty_slots_;
    freed_.notify_one();
}

}  // namespace qv::server
