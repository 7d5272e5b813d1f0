#include "submission_writer.hpp"

#include <iterator>

namespace qv::server {

SubmissionWriter::SubmissionWriter(ScoreStore& store, size_t max_batch)
    : store_(store), max_batch_(max_batch ? max_batch : 1) {
    thread_ = std::thread([this] { run(); });
}

SubmissionWriter::~SubmissionWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SubmissionWriter::submit(Submission s, Done done) {
    bool wake;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(s), std::move(done)});
        wake = sleeping_;
        sleeping_ = false;
    }
    if (wake) wake_.notify_one();
}

void SubmissionWriter::run() {
    std::vector<Pending> batch;
    std::vector<Submission> submissions;
    std::unique_lock lock(mutex_);
    while (true) {
        if (queue_.empty()) {
            if (stopping_) return;
            sleeping_ = true;
            wake_.wait(lock, [&] { return !queue_.empty() || stopping_; });
            sleeping_ = false;
            continue;
        }
        // Everything queued, up to a batch; the queue keeps the last batch's
        // room, so a steady stream allocates no queue.
        if (queue_.size() <= max_batch_) {
            batch.swap(queue_);
        } else {
            auto end = queue_.begin() + static_cast<std::ptrdiff_t>(max_batch_);
            batch.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(end));
            queue_.erase(queue_.begin(), end);
        }
        lock.unlock();

        submissions.clear();
        for (Pending& p : batch) submissions.push_back(std::move(p.submission));
        bool stored = true;
        try {
            store_.add_batch(submissions);
        } catch (...) {
            // Whatever the store threw, none of the batch is kept; the next
            // batch tries again, so a database back after an outage is used.
            stored = false;
        }
        for (Pending& p : batch) {
            try {
                p.done(stored);
            } catch (...) {
                // One submitter's fault must not keep the others waiting.
            }
        }
        batch.clear();
        lock.lock();
    }
}

}  // namespace qv::server
