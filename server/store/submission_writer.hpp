#pragma once
// Submissions handed over by threads that must never wait for the database
// (a connection layer's event loops), committed by one thread of its own: it
// takes everything queued as one batch, commits it with ScoreStore::add_batch
// and then tells each submitter. While a batch commits the next one gathers,
// so the store commits as often as the database can sync, however many
// submissions arrive meanwhile.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "score_store.hpp"

namespace qv::server {

class SubmissionWriter {
public:
    // Called once per submission on the writer's own thread, after its batch
    // committed (true) or failed (false). It must not throw.
    using Done = std::function<void(bool stored)>;

    explicit SubmissionWriter(ScoreStore& store, size_t max_batch = 1024);
    ~SubmissionWriter();  // writes what is queued, then stops its thread
    SubmissionWriter(const SubmissionWriter&) = delete;
    SubmissionWriter& operator=(const SubmissionWriter&) = delete;

    // Never waits for the database: appends under a short lock, and wakes the
    // writer only when it sleeps with nothing to write.
    void submit(Submission s, Done done);

private:
    struct Pending {
        Submission submission;
        Done done;
    };

    void run();

    ScoreStore& store_;
    const size_t max_batch_;
    std::mutex mutex_;  // guards the three below
    std::condition_variable wake_;
    std::vector<Pending> queue_;
    bool sleeping_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: started once everything it uses is made
};

}  // namespace qv::server
