#pragma once
// The board of verified runs (--board verified): the columns and the page
// read each name's best verified score; submissions are stored as ever.
#include "../store/replay_store.hpp"

namespace qv::server {

class VerifiedBoard : public ScoreStore {
public:
    VerifiedBoard(ScoreStore& scores, ReplayStore& replays) : scores_(scores), replays_(replays) {}
    void add(const Submission& s) override { scores_.add(s); }
    std::vector<Standing> top(int count) override { return replays_.top_verified(count); }
    bool ping() override { return scores_.ping(); }

private:
    ScoreStore& scores_;
    ReplayStore& replays_;
};

}  // namespace qv::server
