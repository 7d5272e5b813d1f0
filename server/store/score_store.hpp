#pragma once
// The scores' storage: every accepted submission is kept, and each player name
// stands on the board with its best score, ties going to the earlier
// submission. One interface, two databases: SQLite for a single machine and
// PostgreSQL for several server processes sharing one database.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::server {

// One checked submission, as the game sends it.
struct Submission {
    std::string name;
    std::string fruit;
    std::int64_t score = 0;
};

// One player on the board: its best score and the fruit it was made with.
struct Standing {
    std::string name;
    std::string fruit;
    std::int64_t score = 0;
    std::int64_t verified_run = 0;  // the verified run behind the score; 0 when there is none

    bool operator==(const Standing&) const = default;
};

// A database that failed or cannot be reached. The request that met it gets a
// server error; nothing half-written stays behind.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ScoreStore {
public:
    virtual ~ScoreStore() = default;
    // Keeps the submission and raises its name's best; returns once committed.
    // A batch of one.
    void add(const Submission& s) { add_batch({s}); }
    // Keeps all the submissions in one transaction, in their order (ties go to
    // the earlier one); returns once committed. Throws StoreError, and then
    // none is kept.
    virtual void add_batch(const std::vector<Submission>& batch) = 0;
    // How many batches the database commits at once to good effect: one
    // for a file that one writer holds at a time, more for a server that
    // syncs concurrent commits together.
    virtual int concurrent_batches() const { return 1; }
    // The best `count` names, highest score first, ties by earlier submission.
    virtual std::vector<Standing> top(int count) = 0;
    // Whether the database answers, for monitors.
    virtual bool ping() = 0;
};

struct StoreOptions {
    // PostgreSQL connections kept open per server process.
    int pool_size = 8;
};

// "postgresql://..." (or "postgres://...") opens PostgreSQL; anything else is
// the path of a SQLite file, created when missing. Either way the schema is
// created or brought up to date. Throws StoreError.
std::unique_ptr<ScoreStore> open_store(const std::string& address, const StoreOptions& options = {});

bool is_postgres_address(const std::string& address);

}  // namespace qv::server
