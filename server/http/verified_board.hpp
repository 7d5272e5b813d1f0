#pragma once
// The board as the server shows it beside the replays: by default every
// submission's best, each marked with the verified run behind it where there
// is one; under --board verified each name's best verified score only.
#include <unordered_map>

#include "../store/replay_store.hpp"

namespace qv::server {

class BoardWithRuns : public ScoreStore {
public:
    BoardWithRuns(ScoreStore& scores, ReplayStore& replays, bool verified_only)
        : scores_(scores), replays_(replays), verified_only_(verified_only) {}
    void add_batch(const std::vector<Submission>& batch) override { scores_.add_batch(batch); }
    int concurrent_batches() const override { return scores_.concurrent_batches(); }
    std::vector<Standing> top(int count) override {
        if (verified_only_) return replays_.top_verified(count);
        std::vector<Standing> board = scores_.top(count);
        std::unordered_map<std::string, std::int64_t> runs;
        for (auto& [name, id] : replays_.verified_on_board(count)) runs.emplace(name, id);
        for (Standing& s : board)
            if (auto it = runs.find(s.name); it != runs.end()) s.verified_run = it->second;
        return board;
    }
    bool ping() override { return scores_.ping(); }

private:
    ScoreStore& scores_;
    ReplayStore& replays_;
    bool verified_only_;
};

}  // namespace qv::server
