/*
 * Charges each allowed request one token from its key's bucket, which is topped up from the
 * elapsed time when the key is next seen, all under the lock of the shard the key hashes to.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <functional>

// A burst below 1 is raised to 1, since a bucket that cannot hold a whole token would refuse every
// request.
RateLimiter::RateLimiter(double perSecond, double burst, std::size_t maxKeys)
    : m_perSecond(perSecond),
      m_burst(std::max(1.0, burst)),
      m_maxKeysPerShard(std::max<std::size_t>(1, maxKeys / kShards)) {}

// With perSecond 1 and burst 5, 0.5 tokens become 2.5 after two seconds and stop at 5. A clock
// that steps back adds nothing.
double RateLimiter::Refilled(const Bucket& bucket, int64_t nowUs) const {
    const double elapsed =
        static_cast<double>(std::max<int64_t>(0, nowUs - bucket.updatedUs)) / 1e6;
    return std::min(m_burst, bucket.tokens + elapsed * m_perSecond);
}

// The caller holds shard.mutex. Dropping a full bucket changes no answer, because an unknown key
// starts full.
void RateLimiter::Evict(Shard& shard, int64_t nowUs) {
    std::erase_if(shard.buckets,
                  [&](const auto& entry) { return Refilled(entry.second, nowUs) >= m_burst; });
    // Every key active at once: start over rather than grow without bound.
    if (shard.buckets.size() >= m_maxKeysPerShard) {
        shard.buckets.clear();
    }
}

bool RateLimiter::Allow(std::string_view key, int64_t nowUs) {
    Shard& shard = m_shards[std::hash<std::string_view>{}(key) % kShards];
    std::lock_guard lock(shard.mutex);
    auto it = shard.buckets.find(std::string(key));
    if (it == shard.buckets.end()) {
        if (shard.buckets.size() >= m_maxKeysPerShard) {
            Evict(shard, nowUs);
        }
        it = shard.buckets.emplace(std::string(key), Bucket{m_burst, nowUs}).first;
    }
    Bucket& bucket = it->second;
    bucket.tokens = Refilled(bucket, nowUs);
    bucket.updatedUs = nowUs;
    if (bucket.tokens < 1.0) {
        return false;
    }
    bucket.tokens -= 1.0;
    return true;
}
