#include "engine/core/Random.h"

#include "engine/core/Context.h"

namespace engine {

Random::Random() : m_engine(std::random_device{}()) {}

Random& Random::Shared() {
    // Kept by Reset: a restarted game goes on with the same sequence.
    return Context::Current().Get<Random>(Context::Lifetime::Program);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Rejection keeps every value equally likely, the same on every platform.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t draw = 0;
    do {
        draw = m_engine();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 random bits spread over [0, 1], both ends included.
    return static_cast<float>(m_engine() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine
