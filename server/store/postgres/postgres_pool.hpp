#pragma once
// A fixed number of PostgreSQL connections shared by the request threads. A
// connection found broken is dropped and opened again at its next use, so a
// restarted database costs the requests in flight and nothing after them.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

typedef struct pg_conn PGconn;

namespace qv::server {

class PostgresPool {
public:
    // `prepare` runs on every new connection (session settings, statements).
    PostgresPool(std::string address, int size, std::function<void(PGconn*)> prepare);
    ~PostgresPool();
    PostgresPool(const PostgresPool&) = delete;
    PostgresPool& operator=(const PostgresPool&) = delete;

    // A connection held for one request; given back when the lease ends.
    class Lease {
    public:
        Lease(PostgresPool& pool, PGconn* conn) : pool_(pool), conn_(conn) {}
        ~Lease() { pool_.give_back(conn_); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        PGconn* get() const { return conn_; }

    private:
        PostgresPool& pool_;
        PGconn* conn_;
    };

    // Waits for a free connection (a few seconds at most), opening one where
    // a slot is empty. Throws StoreError.
    Lease acquire();

    // Opens one connection outside the pool (for the schema's set-up).
    PGconn* connect() const;

private:
    void give_back(PGconn* conn);

    std::string address_;
    std::function<void(PGconn*)> prepare_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<PGconn*> idle_;
    int empty_slots_;
};

}  // namespace qv::server
