// The engine's random numbers: whole numbers stay in their range, come out
// evenly, and follow from the seed alone, the same in every C++ library (the
// browser build's and the desktop's), so one seed replays one game anywhere.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <random>

#include "engine/random.hpp"

namespace qv {
namespace {

TEST(Random, WholeNumbersStayInTheirRangeWhicheverWayItIsGiven) {
    Random r(7);
    struct Case {
        int a, b;
    };
    for (Case c :
         {Case{1, 5}, Case{5, 1}, Case{-3, 3}, Case{4, 4}, Case{INT_MIN, INT_MAX}, Case{INT_MAX - 1, INT_MAX}}) {
        int lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        for (int i = 0; i < 2000; ++i) {
            int v = r.irandom_range(c.a, c.b);
            ASSERT_GE(v, lo) << c.a << ".." << c.b;
            ASSERT_LE(v, hi) << c.a << ".." << c.b;
        }
    }
}

TEST(Random, EveryValueOfARangeComesOutAboutEquallyOften) {
    Random r(3);
    std::map<int, int> seen;
    for (int i = 0; i < 60000; ++i) ++seen[r.irandom_range(1, 6)];
    ASSERT_EQ(seen.size(), 6u);
    for (auto [value, count] : seen) EXPECT_NEAR(count, 10000, 500) << value;
}

TEST(Random, ASeedGivesTheSameWholeNumbersInEveryBuild) {
    // mt19937_64's output is fixed by the standard; the mapping onto a range is ours.
    std::mt19937_64 gen(1);
    Random r(1);
    for (int i = 0; i < 8; ++i) {
        std::uint64_t raw = gen();
        EXPECT_EQ(r.irandom_range(10, 19), static_cast<int>(10 + raw % 10)) << "draw " << i;
    }
}

}  // namespace
}  // namespace qv
