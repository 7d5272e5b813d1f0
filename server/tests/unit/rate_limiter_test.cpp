#include <gtest/gtest.h>

#include "server/http/rate_limiter.hpp"

namespace qv::server {
namespace {

using Clock = RateLimiter::Clock;
using std::chrono::milliseconds;

TEST(RateLimiter, ABurstThenTheRate) {
    RateLimiter limiter(10, 3);  // ten a second, three at once
    Clock::time_point t0{};
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("a", t0)) << i;
    EXPECT_FALSE(limiter.allow("a", t0));
    EXPECT_TRUE(limiter.allow("b", t0));  // addresses are counted apart
    EXPECT_FALSE(limiter.allow("a", t0 + milliseconds(50)));
    EXPECT_TRUE(limiter.allow("a", t0 + milliseconds(100)));
    EXPECT_FALSE(limiter.allow("a", t0 + milliseconds(100)));
    // A long pause refills only up to the burst.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("a", t0 + milliseconds(60000))) << i;
    EXPECT_FALSE(limiter.allow("a", t0 + milliseconds(60000)));
}

// A pause refills the bucket only up to the burst, also when it is kept (no
// sweep has forgotten it): ten a second for 9 s would otherwise be 90 at once.
TEST(RateLimiter, AKeptBucketRefillsOnlyUpToTheBurst) {
    RateLimiter limiter(10, 3);
    Clock::time_point t0{};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(limiter.allow("a", t0));
    ASSERT_FALSE(limiter.allow("a", t0));
    for (int pause_s : {1, 5, 9}) {
        SCOPED_TRACE(pause_s);
        const Clock::time_point t = t0 + std::chrono::seconds(pause_s);
        int allowed = 0;
        while (allowed < 100 && limiter.allow("a", t)) ++allowed;
        EXPECT_EQ(allowed, 3);
        EXPECT_EQ(limiter.tracked(), 1u) << "the bucket was kept, not forgotten";
    }
}

TEST(RateLimiter, ARateOfZeroLetsEverythingThrough) {
    RateLimiter limiter(0, 1);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(limiter.allow("a", Clock::time_point{}));
    EXPECT_EQ(limiter.tracked(), 0u);
}

TEST(RateLimiter, AFloodOfAddressesKeepsTheTableBounded) {
    RateLimiter limiter(1, 5);
    Clock::time_point t0{};
    for (int i = 0; i < 400000; ++i) limiter.allow("addr" + std::to_string(i), t0 + milliseconds(i / 1000));
    EXPECT_LE(limiter.tracked(), 16u * 10000u);
    // Once quiet, the buckets refill and are forgotten.
    limiter.allow("late", t0 + milliseconds(400000));
    EXPECT_LE(limiter.tracked(), 16u * 10000u);
}

TEST(RateLimiter, QuietAddressesAreForgotten) {
    RateLimiter limiter(1, 2);
    Clock::time_point t0{};
    for (int i = 0; i < 100; ++i) limiter.allow("addr" + std::to_string(i), t0);
    EXPECT_EQ(limiter.tracked(), 100u);
    // Sweeps happen shard by shard as requests come; touch each shard.
    for (int i = 0; i < 200; ++i) limiter.allow("again" + std::to_string(i), t0 + std::chrono::seconds(60));
    EXPECT_LE(limiter.tracked(), 200u);
}

}  // namespace
}  // namespace qv::server
