#include "rate_limiter.hpp"

#include <algorithm>
#include <functional>

namespace qv::server {

namespace {
// How often a shard looks for addresses it can forget.
constexpr auto sweep_interval = std::chrono::seconds(10);
// A shard this full is swept at once, whatever the time; if it is still this
// full (a flood of fresh addresses) it starts over, so one request never pays
// more than its share of the sweeping.
constexpr size_t sweep_size = 10000;
}  // namespace

RateLimiter::RateLimiter(double rate, double burst) : rate_(rate), burst_(std::max(1.0, burst)) {}

bool RateLimiter::allow(std::string_view address, Clock::time_point now) {
    if (rate_ <= 0) return true;
    Shard& shard = shards_[std::hash<std::string_view>{}(address) % shard_count];
    std::lock_guard lock(shard.mutex);
    if (now - shard.last_sweep > sweep_interval || shard.buckets.size() >= sweep_size) sweep(shard, now);
    if (shard.buckets.size() >= sweep_size) shard.buckets.clear();
    auto [it, fresh] = shard.buckets.try_emplace(std::string(address), Bucket{burst_, now});
    Bucket& b = it->second;
    if (!fresh) {
        double elapsed = std::chrono::duration<double>(now - b.updated).count();
        b.tokens = std::min(burst_, b.tokens + std::max(0.0, elapsed) * rate_);
        b.updated = std::max(b.updated, now);
    }
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

void RateLimiter::sweep(Shard& shard, Clock::time_point now) {
    shard.last_sweep = now;
    // A bucket that has refilled is the same as no bucket at all.
    std::erase_if(shard.buckets, [&](const auto& entry) {
        double elapsed = std::chrono::duration<double>(now - entry.second.updated).count();
        return entry.second.tokens + elapsed * rate_ >= burst_;
    });
}

size_t RateLimiter::tracked() {
    size_t n = 0;
    for (Shard& s : shards_) {
        std::lock_guard lock(s.mutex);
        n += s.buckets.size();
    }
    return n;
}

}  // namespace qv::server
