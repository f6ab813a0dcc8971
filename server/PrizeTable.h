// The wheel's prizes as the draw sees them: ids and weights. A prize is won
// with probability weight / sum of weights; weight 0 is never won.
//
//   auto table = PrizeTable::FromContent(wheelText);
//   int32_t id = table->Draw(rng);
//
// Immutable after construction; Draw may run on many threads, each with its
// own generator.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

class PrizeTable {
public:
    // Nothing unless the text is a wheel table with a positive total weight.
    static std::optional<PrizeTable> FromContent(std::string_view wheelContent);

    int32_t Draw(std::mt19937_64& rng) const;

private:
    struct Prize {
        int32_t id;
        int64_t cumulativeWeight;  // sum of this and all earlier weights
    };
    explicit PrizeTable(std::vector<Prize> prizes) : m_prizes(std::move(prizes)) {}

    std::vector<Prize> m_prizes;
};
