// Batches of submissions straight into the store: one transaction each, kept
// in their order, ties to the earlier submission within the batch and
// against the stored best, and a batch that fails keeps none of itself.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "server/store/score_store.hpp"
#include "support/refused_name.hpp"

namespace qv::server::test {
namespace {

// Every submission in the order the database numbered them.
std::vector<std::string> kept(const TestDatabase& db) {
    // Joins each row into one name:fruit:score string, the same shape spelled() builds, so the two
    // lists compare directly. Ordering by id makes the comparison cover order as well as content.
    return db.query("SELECT name || ':' || fruit || ':' || score FROM submissions ORDER BY id");
}

// Keeps the order of its input, so the result can stand against kept() without sorting either
// side.
std::vector<std::string> spelled(const std::vector<Submission>& subs) {
    std::vector<std::string> out;
    for (const Submission& s : subs) out.push_back(s.name + ":" + s.fruit + ":" + std::to_string(s.score));
    return out;
}

// One scenario on a database of its own: what is stored beforehand, the batch, and the whole board
// expected afterwards, best first.
struct BatchCase {
    const char* what;
    std::vector<Submission> before;  // added one at a time first
    std::vector<Submission> batch;
    std::vector<Standing> board;
};

// Each case checks two views of the same writes: the board, where a name stands once with its
// best, and the raw submissions, where the ones that lost are kept too.
TEST(Batch, KeepsEverySubmissionInOrderAndEachNamesBest) {
    const std::vector<BatchCase> cases = {
        {"a name twice keeps its higher score and that score's fruit",
         {},
         {{"ANNA7", "Apple", 500}, {"ANNA7", "Lemon", 900}, {"ANNA7", "Pear", 700}},
         {{"ANNA7", "Lemon", 900}}},
        {"a name's tie within the batch goes to the earlier submission",
         {},
         {{"ANNA7", "Apple", 800}, {"ANNA7", "Lemon", 800}},
         {{"ANNA7", "Apple", 800}}},
        {"a tie with the stored best keeps the stored one",
         {{"ANNA7", "Apple", 800}},
         {{"ANNA7", "Lemon", 800}, {"BOB", "Pear", 100}},
         {{"ANNA7", "Apple", 800}, {"BOB", "Pear", 100}}},
        {"names on equal scores rank by their place in the batch, after the stored ones",
         {{"ZED", "Apple", 700}},
         {{"YVES", "Lemon", 700}, {"XAVI", "Pear", 700}},
         {{"ZED", "Apple", 700}, {"YVES", "Lemon", 700}, {"XAVI", "Pear", 700}}},
        {"a name twice, both higher than its stored best, takes the higher",
         {{"ANNA7", "Apple", 500}},
         {{"ANNA7", "Pear", 600}, {"ANNA7", "Lemon", 650}, {"BOB", "Peach", 10}},
         {{"ANNA7", "Lemon", 650}, {"BOB", "Peach", 10}}},
        {"lower than the stored best changes nothing on the board",
         {{"ANNA7", "Apple", 500}},
         {{"ANNA7", "Pear", 400}, {"ANNA7", "Lemon", 499}},
         {{"ANNA7", "Apple", 500}}},
        {"values travel as they are, quotes, commas, braces and all",
         {},
         {{"A\"B,C", "{x}", 3}, {"O'R\\N", "NULL", 2}, {"\xc3\x84\xc3\x96", "", 1}},
         {{"A\"B,C", "{x}", 3}, {"O'R\\N", "NULL", 2}, {"\xc3\x84\xc3\x96", "", 1}}},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestDatabase db;
        auto store = open_store(db.address());
        for (const Submission& s : c.before) store->add(s);
        store->add_batch(c.batch);
        // No case has anywhere near 25 names, so this compares the entire board and a stray extra
        // standing would fail it.
        EXPECT_EQ(store->top(25), c.board);
        std::vector<Submission> all = c.before;
        all.insert(all.end(), c.batch.begin(), c.batch.end());
        EXPECT_EQ(kept(db), spelled(all));
    }
}

// Works out each name's best independently in a map while building the batch, then holds the
// store's board against it. 1024 submissions over 97 names give each name 10 or 11 of them.
TEST(Batch, AFullBatchOfManyNamesMatchesTheBestOfEach) {
    TestDatabase db;
    auto store = open_store(db.address());
    std::vector<Submission> batch;
    std::map<std::string, std::pair<std::int64_t, std::string>> best;  // name -> score, fruit
    for (int i = 0; i < 1024; ++i) {
        // 97 names, scores in a scrambled order with many repeats.
        std::string name = "P" + std::to_string(i % 97);
        // A name's successive submissions are 97 apart, so P0 scores 0, 39, 28 and so on: its best
        // may come anywhere in the batch. Equal scores fall between different names.
        std::int64_t score = (i * 37) % 50;
        // Unique to the submission, so the fruit on the board tells exactly which one was taken as
        // the best.
        std::string fruit = "F" + std::to_string(i);
        batch.push_back({name, fruit, score});
        auto it = best.find(name);
        // Strictly higher, matching the store's rule that a tie stays with the earlier submission.
        if (it == best.end() || score > it->second.first) best[name] = {score, fruit};
    }
    store->add_batch(batch);
    EXPECT_EQ(db.count("SELECT count(*) FROM submissions"), 1024);
    // Asks for more than the 97 names, so the size check below sees a surplus standing as well as
    // a missing one.
    std::vector<Standing> board = store->top(200);
    ASSERT_EQ(board.size(), best.size());
    for (const Standing& s : board) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.score, best.at(s.name).first);
        EXPECT_EQ(s.fruit, best.at(s.name).second);
    }
}

TEST(Batch, AFailingBatchKeepsNoneOfItAndTheStoreGoesOn) {
    // The refused submission first, in the middle and last: whatever went
    // in before it is taken back.
    for (size_t at : {size_t{0}, size_t{1}, size_t{3}}) {
        SCOPED_TRACE("refused at " + std::to_string(at));
        TestDatabase db;
        auto store = open_store(db.address());
        store->add({"ANNA7", "Apple", 500});
        refuse_the_refused_name(db);
        // ANNA7's 900 would beat her stored 500, so a best left behind by the failed batch would
        // show on the board.
        std::vector<Submission> batch = {{"ANNA7", "Lemon", 900}, {"BOB", "Pear", 800}, {"CARL", "Peach", 700}};
        batch.insert(batch.begin() + static_cast<std::ptrdiff_t>(at), {refused_name, "Apple", 1});
        EXPECT_THROW(store->add_batch(batch), StoreError);
        EXPECT_EQ(kept(db), std::vector<std::string>{"ANNA7:Apple:500"});
        // Checked apart from the rows above: the standings must be rolled back too.
        EXPECT_EQ(store->top(25), (std::vector<Standing>{{"ANNA7", "Apple", 500}}));
        // The next batch on the same store is kept.
        store->add_batch({{"BOB", "Pear", 800}});
        EXPECT_EQ(store->top(25), (std::vector<Standing>{{"BOB", "Pear", 800}, {"ANNA7", "Apple", 500}}));
    }
}

TEST(Batch, TwoServersRaisingTheSameNamesAtOnceBothKeepEveryBatch) {
    // Two stores on one database, as two server processes: their batches hold
    // the same names in opposite orders, which must not lock each other out.
    TestDatabase db;
    auto first = open_store(db.address()), second = open_store(db.address());
    constexpr int rounds = 150, names = 12;
    std::atomic<int> failed{0};
    auto hammer = [&](ScoreStore& store, bool reversed) {
        for (int r = 0; r < rounds; ++r) {
            std::vector<Submission> batch;
            for (int n = 0; n < names; ++n) {
                // With 12 names the reversed side runs from N11 down to N0 while the other runs
                // from N0 up.
                int name = reversed ? names - 1 - n : n;
                // In round r one side sends 2r and the other 2r + 1, so every round raises the
                // scores that side sent before.
                batch.push_back({"N" + std::to_string(name), "Apple", r * 2 + (reversed ? 1 : 0)});
            }
            // An exception leaving a thread's function would end the whole test program, so a
            // failure is recorded here and the rounds go on.
            try {
                store.add_batch(batch);
            } catch (const StoreError& e) {
                ++failed;
                ADD_FAILURE() << e.what();
            }
        }
    };
    std::thread a(hammer, std::ref(*first), false), b(hammer, std::ref(*second), true);
    a.join();
    b.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(db.count("SELECT count(*) FROM submissions"), 2 * rounds * names);
    // The highest score is 149 * 2 + 1 = 299, sent by the second store but read through the first,
    // which must therefore see the other's batches.
    for (const Standing& s : first->top(names)) EXPECT_EQ(s.score, rounds * 2 - 1) << s.name;
}

TEST(Batch, AnEmptyBatchKeepsNothing) {
    TestDatabase db;
    auto store = open_store(db.address());
    // Must also return without throwing, since an exception here would fail the test.
    store->add_batch({});
    EXPECT_EQ(db.count("SELECT count(*) FROM submissions"), 0);
}

}  // namespace
}  // namespace qv::server::test
