#include "leaderboard_cache.hpp"

#include <vector>

#include "../format/leaderboard_format.hpp"
#include "leaderboard_page.hpp"

namespace qv::server {

Board build_board(const std::vector<Standing>& standings) {
    std::vector<std::string> names, fruits, scores;
    for (size_t i = 0; i < standings.size() && i < static_cast<size_t>(leaderboard::ranks); ++i) {
        names.push_back(leaderboard::indented_name(standings[i].name));
        fruits.push_back(standings[i].fruit);
        scores.push_back(std::to_string(standings[i].score));
    }
    Board b;
    b.names = leaderboard::column_text(names);
    b.characters = leaderboard::column_text(fruits);
    b.scores = leaderboard::column_text(scores);
    b.page = leaderboard_page(standings);
    return b;
}

bool LeaderboardCache::fresh(const Board& b, std::chrono::steady_clock::time_point now) const {
    return b.generation == generation_.load(std::memory_order_acquire) && now - b.built < refresh_;
}

std::shared_ptr<const Board> LeaderboardCache::current() const {
    std::lock_guard lock(current_mutex_);
    return current_;
}

std::shared_ptr<const Board> LeaderboardCache::fresh_board() const {
    std::shared_ptr<const Board> seen = current();
    return seen && fresh(*seen, std::chrono::steady_clock::now()) ? seen : nullptr;
}

std::shared_ptr<const Board> LeaderboardCache::get() {
    auto now = std::chrono::steady_clock::now();
    std::shared_ptr<const Board> seen = current();
    if (seen && fresh(*seen, now)) return seen;

    // While another thread rebuilds, the board it replaces is still good to
    // serve: no read waits on the database then.
    std::unique_lock rebuilding(rebuild_mutex_, std::defer_lock);
    if (seen) {
        if (!rebuilding.try_lock()) return seen;
    } else {
        rebuilding.lock();
    }
    seen = current();
    now = std::chrono::steady_clock::now();
    if (seen && fresh(*seen, now)) return seen;  // another thread just rebuilt it
    // Read the generation before the board: a submission landing during the
    // read then leaves this board stale, never a stale board marked fresh.
    unsigned long long generation = generation_.load(std::memory_order_acquire);
    std::vector<Standing> standings;
    try {
        standings = store_.top(page_entries);
    } catch (const StoreError&) {
        if (seen) return seen;
        throw;
    }
    auto board = std::make_shared<Board>(build_board(standings));
    board->built = now;
    board->generation = generation;
    std::lock_guard lock(current_mutex_);
    current_ = board;
    return board;
}

}  // namespace qv::server
