// Random numbers for game play: seeded from the system in the game, seeded
// explicitly in tests so a run repeats exactly.
//
//     engine::Random::Shared().Seed(42);                       // tests
//     int slot = engine::Random::Shared().Range(0, 6);        // 0..5
//
// Shared() is one process-wide generator, created on first use. Main thread only.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // Seeded from std::random_device.
    Random();
    explicit Random(std::uint32_t seed) : m_engine(seed) {}

    static Random& Shared();
    void Seed(std::uint32_t seed) { m_engine.seed(seed); }

    // Integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Float in [min, max].
    float Range(float min, float max);
    // Float in [0, 1].
    float Value();
    bool Chance(float probability) { return Value() < probability; }

private:
    std::mt19937 m_engine;
};

}  // namespace engine
