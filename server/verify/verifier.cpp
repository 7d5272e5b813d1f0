/*
 * Claims a job under a lease, reaches its verdict in a capped child or in this process, and
 * records it with the claim it was handed. The loop in run repeats that until it is told to stop,
 * pausing only after a pass that handled no job.
 */
#include "verifier.hpp"

#include <thread>

namespace qv::server {

bool Verifier::work_one() {
    std::optional<ReplayJob> job = store_.claim(options_.lease);
    if (!job) return false;
    Verdict v = options_.caps ? capped_verdict(player_, *job, *options_.caps)
                              : verify_replay(player_, job->submission, job->packed);
    // A child that could not start leaves the job to its lease: it is taken again.
    if (v.state == ReplayState::queued) return true;
    bool counted = store_.finish(job->id, job->claim, v.state, v.reason);
    if (options_.log)
        options_.log("replay " + std::to_string(job->id) + " of " + job->submission.name + ": " + state_name(v.state) +
                     (v.reason.empty() ? "" : " (" + v.reason + ")") +
                     (counted ? "" : ", already taken by another verifier"));
    return true;
}

// The flag is looked at between passes, so a job in hand is finished first. A StoreError leaves
// worked false, so a failing store is tried again after idle_wait and not in a tight loop.
void Verifier::run(const std::atomic<bool>& stop) {
    while (!stop) {
        bool worked = false;
        try {
            worked = work_one();
        } catch (const StoreError& e) {
            if (options_.log) options_.log(std::string("the queue cannot be read: ") + e.what());
        }
        if (!worked) std::this_thread::sleep_for(options_.idle_wait);
    }
}

}  // namespace qv::server
