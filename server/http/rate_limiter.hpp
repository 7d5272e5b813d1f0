#pragma once
// Requests per client address: a bucket of `burst` tokens per address, filled
// at `rate` tokens a second; a request takes one or is refused. Addresses are
// spread over shards, each with its own lock, and a shard forgets addresses
// whose bucket has refilled, so the table stays as small as the set of
// clients seen lately (and bounded under a flood of new addresses).
#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qv::server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // A rate of 0 lets everything through.
    RateLimiter(double rate, double burst);

    bool allow(std::string_view address, Clock::time_point now = Clock::now());

    // Addresses tracked now, across all shards.
    size_t tracked();

private:
    struct Bucket {
        double tokens;
        Clock::time_point updated;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Bucket> buckets;
        Clock::time_point last_sweep{};
    };
    static constexpr size_t shard_count = 16;

    void sweep(Shard& shard, Clock::time_point now);

    double rate_;
    double burst_;
    std::array<Shard, shard_count> shards_;
};

}  // namespace qv::server
