#pragma once
// The replies built from the board, kept ready: the three column texts the
// game reads and the top-100 page. A board is rebuilt on the first read after
// an accepted submission, and at least every `refresh` so that submissions
// taken by other server processes sharing the database show up too.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "../store/score_store.hpp"

namespace qv::server {

struct Board {
    std::string names, characters, scores;  // the game's three columns
    std::string page;                       // the top 100 as HTML
    std::chrono::steady_clock::time_point built;
    unsigned long long generation = 0;
};

// Names on the page; the columns show the first 25 of them.
inline constexpr int page_entries = 100;

Board build_board(const std::vector<Standing>& standings);

class LeaderboardCache {
public:
    LeaderboardCache(ScoreStore& store, std::chrono::milliseconds refresh) : store_(store), refresh_(refresh) {}

    // The current board; rebuilt first when stale. If the database fails, the
    // last board is served; with none yet, this throws StoreError.
    std::shared_ptr<const Board> get();
    // The current board while it is fresh, without touching the database;
    // null when get() would rebuild it.
    std::shared_ptr<const Board> fresh_board() const;

    // An accepted submission: the next read rebuilds.
    void invalidate() { generation_.fetch_add(1, std::memory_order_release); }

private:
    bool fresh(const Board& b, std::chrono::steady_clock::time_point now) const;
    std::shared_ptr<const Board> current() const;  // a copy of the pointer, taken under its lock

    ScoreStore& store_;
    std::chrono::milliseconds refresh_;
    std::atomic<unsigned long long> generation_{1};
    mutable std::mutex current_mutex_;  // guards current_ only (a pointer's copy)
    std::shared_ptr<const Board> current_;
    std::mutex rebuild_mutex_;  // one rebuild at a time
};

}  // namespace qv::server
