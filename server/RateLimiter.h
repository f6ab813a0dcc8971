// Per-key token buckets (a key is a device or a user): `burst` requests at
// once, refilled at `perSecond`. Memory stays bounded: when a shard holds too
// many keys, the idle ones (full buckets) are forgotten first.
//
//   RateLimiter draws(1.0, 5);
//   if (!draws.Allow(userId, nowUs)) { /* answer 429 */ }
//
// Thread-safe; keys are spread over shards so threads rarely meet on a lock.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

class RateLimiter {
public:
    RateLimiter(double perSecond, double burst, std::size_t maxKeys = 1 << 20);

    bool Allow(std::string_view key, int64_t nowUs);

private:
    struct Bucket {
        double tokens = 0;
        int64_t updatedUs = 0;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Bucket> buckets;
    };
    static constexpr std::size_t kShards = 32;

    double Refilled(const Bucket& bucket, int64_t nowUs) const;
    void Evict(Shard& shard, int64_t nowUs);

    double m_perSecond;
    double m_burst;
    std::size_t m_maxKeysPerShard;
    std::array<Shard, kShards> m_shards;
};
