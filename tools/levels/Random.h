// A small deterministic generator (SplitMix64): the same seed gives the same
// levels on every machine and library, which std distributions do not promise.
#pragma once

#include <cstdint>
#include <string_view>

namespace wordtool::levels {

class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed) {}

    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, bound); bound must be positive.
    uint32_t Below(uint32_t bound) { return static_cast<uint32_t>((Next() >> 32) * bound >> 32); }

    // Uniform in [lo, hi].
    int32_t Between(int32_t lo, int32_t hi) {
        return lo + static_cast<int32_t>(Below(static_cast<uint32_t>(hi - lo + 1)));
    }

    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

    template <typename Vec>
    void Shuffle(Vec& items) {
        for (size_t i = items.size(); i > 1; --i) {
            const size_t j = Below(static_cast<uint32_t>(i));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    uint64_t m_state;
};

// FNV-1a, to derive per-item seeds from text.
inline uint64_t HashText(std::string_view text, uint64_t seed) {
    uint64_t h = 0xCBF29CE484222325ull ^ seed;
    for (unsigned char c : text) {
        h = (h ^ c) * 0x100000001B3ull;
    }
    return h;
}

}  // namespace wordtool::levels
