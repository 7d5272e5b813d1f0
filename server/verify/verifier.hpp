#pragma once
// A verifier: takes jobs from the replay queue one at a time, reaches each
// verdict and records it. Its lease on a job runs out if it dies, and another
// verifier takes the job; a verdict counts only from the verifier that holds
// the job still.
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "capped_check.hpp"

namespace qv::server {

struct VerifierOptions {
    std::chrono::milliseconds lease{30000};
    std::chrono::milliseconds idle_wait{200};  // between looks at an empty queue
    // Each replay in a child process under these caps; without, in this
    // process (the game's own verifier thread, which can only hear its own player).
    std::optional<Caps> caps = Caps{};
    std::function<void(const std::string&)> log;  // one line per verdict
};

class Verifier {
public:
    Verifier(ReplayStore& store, const ReplayPlayer& player, VerifierOptions options)
        : store_(store), player_(player), options_(std::move(options)) {}
    // Verifies one job; false when the queue had none.
    bool work_one();
    // Works until `stop` is set.
    void run(const std::atomic<bool>& stop);

private:
    ReplayStore& store_;
    const ReplayPlayer& player_;
    VerifierOptions options_;
};

}  // namespace qv::server
