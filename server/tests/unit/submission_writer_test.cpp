// The submission writer's batching over a store that only records what it is
// given (the writer over the real databases: server/tests/store/writer_test.cpp).
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "server/store/submission_writer.hpp"

namespace qv::server {
namespace {

// Records every batch; each commit takes `commit_time`, and a batch holding
// a submission named "BAD" fails. With `hold` set, commits wait for release().
class RecordingStore : public ScoreStore {
public:
    // A store made with hold set blocks its first commit until release(), so a test can pile up
    // submissions behind it.
    explicit RecordingStore(std::chrono::milliseconds commit_time = {}, bool hold = false)
        : commit_time_(commit_time), held_(hold) {}

    // Fails as a whole, as a transaction would: the name check runs over the full batch before any
    // score is marked committed. The batch is recorded before that check, so batches_seen()
    // includes failed ones.
    void add_batch(const std::vector<Submission>& batch) override {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [&] { return !held_; });
        // The lock is dropped for the sleep so that other threads can query the store during a
        // slow commit.
        lock.unlock();
        std::this_thread::sleep_for(commit_time_);
        lock.lock();
        batches.push_back(batch);
        for (const Submission& s : batch)
            if (s.name == "BAD") throw StoreError("refused");
        for (const Submission& s : batch) committed.insert(s.score);
    }
    std::vector<Standing> top(int) override { return {}; }
    bool ping() override { return true; }

    // Opens the store for good: held_ never becomes true again, so one call lets every later batch
    // through too.
    void release() {
        std::lock_guard lock(mutex_);
        held_ = false;
        released_.notify_all();
    }
    bool was_committed(std::int64_t score) {
        std::lock_guard lock(mutex_);
        return committed.count(score) == 1;
    }
    // Returns a copy made under the lock, so callers can walk it freely.
    std::vector<std::vector<Submission>> batches_seen() {
        std::lock_guard lock(mutex_);
        return batches;
    }

private:
    std::chrono::milliseconds commit_time_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool held_;
    std::vector<std::vector<Submission>> batches;
    std::set<std::int64_t> committed;  // by score: every test's scores are distinct
};

// What each submission was told, by score.
struct Answers {
    std::mutex mutex;
    // A list per score rather than one flag, so that being told twice shows up as a second entry.
    std::map<std::int64_t, std::vector<bool>> told;
    // The callback keeps pointers to this object and to the store, so both must outlive the writer
    // that calls it. The tests declare them before the writer for that reason.
    SubmissionWriter::Done done_for(std::int64_t score, RecordingStore* check_committed = nullptr) {
        return [this, score, check_committed](bool ok) {
            // Told only after its batch was committed.
            if (ok && check_committed) {
                EXPECT_TRUE(check_committed->was_committed(score)) << score;
            }
            std::lock_guard lock(mutex);
            told[score].push_back(ok);
        };
    }
};

TEST(SubmissionWriter, ASlowStoreGetsBatchesInEachSubmittersOrderAndEveryoneIsToldOnce) {
    RecordingStore store(std::chrono::milliseconds(20));
    Answers answers;
    // Scores are t * 1000 + i, and with fewer than 1000 each they never collide: thread 2's sixth
    // submission is 2005.
    constexpr int threads = 4, each = 100;
    {
        SubmissionWriter writer(store);
        std::vector<std::thread> submitters;
        for (int t = 0; t < threads; ++t)
            submitters.emplace_back([&, t] {
                for (int i = 0; i < each; ++i) {
                    std::int64_t score = t * 1000 + i;
                    writer.submit({"T" + std::to_string(t), "Apple", score}, answers.done_for(score, &store));
                }
            });
        for (auto& s : submitters) s.join();
    }
    // Read without the mutex, since the submitters are joined and the writer is gone. Ending the
    // writer's scope must therefore have answered everything still queued.
    ASSERT_EQ(answers.told.size(), static_cast<size_t>(threads * each));
    for (auto& [score, told] : answers.told) EXPECT_EQ(told, std::vector<bool>{true}) << score;
    // Each submitter's submissions reach the store in the order it made them.
    std::map<std::string, std::vector<std::int64_t>> order;
    size_t largest = 0;
    for (const auto& batch : store.batches_seen()) {
        largest = std::max(largest, batch.size());
        for (const Submission& s : batch) order[s.name].push_back(s.score);
    }
    // Only the order within one name is checked, as the four threads may interleave in any way.
    for (int t = 0; t < threads; ++t) {
        std::vector<std::int64_t> expected;
        for (int i = 0; i < each; ++i) expected.push_back(t * 1000 + i);
        EXPECT_EQ(order["T" + std::to_string(t)], expected) << t;
    }
    // 400 submissions made far faster than 20 ms commits: they share commits.
    EXPECT_GT(largest, 1u);
    // Fewer than 100 batches for 400 submissions means more than four to a commit on average.
    EXPECT_LT(store.batches_seen().size(), 100u);
}

TEST(SubmissionWriter, NoBatchIsLargerThanItsLimit) {
    RecordingStore store({}, true);
    Answers answers;
    {
        // With a limit of 7, the 50 submissions need at least eight batches. The store is held
        // until all are queued, so a larger batch would have had every chance to form.
        SubmissionWriter writer(store, 7);
        for (int i = 0; i < 50; ++i) writer.submit({"ANNA7", "Apple", i}, answers.done_for(i));
        store.release();
    }
    std::vector<std::int64_t> seen;
    for (const auto& batch : store.batches_seen()) {
        EXPECT_LE(batch.size(), 7u);
        for (const Submission& s : batch) seen.push_back(s.score);
    }
    std::vector<std::int64_t> expected(50);
    for (int i = 0; i < 50; ++i) expected[static_cast<size_t>(i)] = i;
    // A single submitter makes the overall order fixed, so this also shows that splitting into
    // batches loses, repeats and reorders nothing.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(answers.told.size(), 50u);
}

TEST(SubmissionWriter, SubmitReturnsWhileTheStoreIsStuck) {
    RecordingStore store({}, true);
    Answers answers;
    SubmissionWriter writer(store);
    // The writer is held inside its first commit; submitting goes on.
    auto submitting = std::async(std::launch::async, [&] {
        for (int i = 0; i < 1000; ++i) writer.submit({"ANNA7", "Apple", i}, answers.done_for(i));
    });
    // The long wait is only a bound for failure: if submit blocked on the store, the future would
    // not become ready, and the test would go on to release the store instead of hanging.
    EXPECT_EQ(submitting.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    {
        std::lock_guard lock(answers.mutex);
        EXPECT_TRUE(answers.told.empty());
    }
    // Must come before the scope ends, because the writer is destroyed there and its held commit
    // could not finish otherwise.
    store.release();
}

TEST(SubmissionWriter, AFailedBatchTellsEachOfItsSubmissionsAndTheNextBatchIsWritten) {
    RecordingStore store;
    Answers answers;
    SubmissionWriter writer(store);
    // Submits one score and blocks until its answer comes. Each call thus has its submission in a
    // batch alone, and score 2, the bad one, cannot take 1 or 3 down with it.
    auto wait_for = [&](std::int64_t score) {
        std::promise<bool> told;
        writer.submit({score == 2 ? "BAD" : "ANNA7", "Apple", score}, [&](bool ok) { told.set_value(ok); });
        return told.get_future().get();
    };
    EXPECT_TRUE(wait_for(1));
    EXPECT_FALSE(wait_for(2));
    EXPECT_TRUE(wait_for(3));
    // A batch with a bad one among others: every one of it hears false.
    RecordingStore held({}, true);
    {
        SubmissionWriter gathering(held);
        for (std::int64_t s : {10, 11, 12})
            gathering.submit({s == 11 ? "BAD" : "ANNA7", "Apple", s}, answers.done_for(s));
        held.release();
    }
    std::lock_guard lock(answers.mutex);
    // Scores 10 and 12 are good themselves and fail only because they share a batch with 11. The
    // one-element list also demands that each hears it just once.
    for (std::int64_t s : {10, 11, 12}) EXPECT_EQ(answers.told[s], std::vector<bool>{false}) << s;
}

TEST(SubmissionWriter, ADoneThatThrowsLeavesTheOthersTold) {
    RecordingStore store({}, true);
    std::atomic<int> told{0};
    {
        SubmissionWriter writer(store);
        for (int i = 0; i < 10; ++i)
            writer.submit({"ANNA7", "Apple", i}, [&, i](bool) {
                // Counted before the throw, so the submission that throws is among the ten
                // expected below.
                ++told;
                if (i == 3) throw std::runtime_error("a submitter's fault");
            });
        store.release();
    }
    EXPECT_EQ(told, 10);
}

}  // namespace
}  // namespace qv::server
