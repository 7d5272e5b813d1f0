#pragma once
// The replays of submitted runs and the queue of their verification. A replay
// belongs to one submission; verifiers take queued replays one at a time
// under a lease, so a verifier that dies leaves its job to another once the
// lease runs out, and a verdict counts only from the verifier that still
// holds the job.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "score_store.hpp"

namespace qv::server {

// queued -> verifying -> verified | rejected | other_version (kept, never played).
enum class ReplayState { queued, verifying, verified, rejected, other_version };
inline const char* state_name(ReplayState s) {
    switch (s) {
        case ReplayState::queued: return "queued";
        case ReplayState::verifying: return "verifying";
        case ReplayState::verified: return "verified";
        case ReplayState::rejected: return "rejected";
        case ReplayState::other_version: return "other_version";
    }
    return "queued";
}

struct ReplayJob {
    std::int64_t id = 0;
    std::int64_t claim = 0;  // which taking of the job this is; the verdict names it
    Submission submission;
    std::string packed;  // the replay as the game sent it
};

// One of a name's runs, as the operator's list shows it.
struct RunRecord {
    std::int64_t id = 0;
    std::int64_t score = 0;
    std::string fruit;
    std::string state;
    std::string reason;  // why it was rejected or not played
};

// Why a replay was not taken.
enum class EnqueueRefusal { no_submission, already_sent };

// How often a job is taken again after its verifier died before it counts as rejected.
inline constexpr int max_replay_attempts = 3;

class ReplayStore {
public:
    virtual ~ReplayStore() = default;
    // Keeps the replay of the newest submission of that name, score and fruit
    // that has none yet; returns its id, or why it was not taken.
    virtual std::int64_t enqueue(const Submission& s, std::string_view packed, EnqueueRefusal* refusal) = 0;
    // Takes the oldest queued job, or one whose lease ran out, for `lease`.
    virtual std::optional<ReplayJob> claim(std::chrono::milliseconds lease) = 0;
    // Records the verdict unless another verifier has taken the job since;
    // returns whether it was recorded.
    virtual bool finish(std::int64_t id, std::int64_t claim, ReplayState verdict, const std::string& reason) = 0;
    virtual std::vector<RunRecord> runs_of(const std::string& name, int count) = 0;
    // The board of verified runs only: each name's best verified score, with its run.
    virtual std::vector<Standing> top_verified(int count) = 0;
    // The replay of a verified run, for watching; nothing for any other.
    virtual std::optional<std::string> verified_replay(std::int64_t id) = 0;
    // For the best `count` names of the board of all submissions: the
    // verified run behind each one's score, where there is one.
    virtual std::vector<std::pair<std::string, std::int64_t>> verified_on_board(int count) = 0;
};

// The replays beside the scores of the same database address. Throws StoreError.
std::unique_ptr<ReplayStore> open_replay_store(const std::string& address);

}  // namespace qv::server
