/*
 * Turns a wheel table's JSON into running weight totals, then draws from them with one random
 * number and one binary search.
 */
#include "server/PrizeTable.h"

#include <algorithm>

#include <nlohmann/json.hpp>

std::optional<PrizeTable> PrizeTable::FromContent(std::string_view wheelContent) {
    const auto doc = nlohmann::json::parse(wheelContent, nullptr, false);
    if (!doc.is_object() || !doc.contains("data") || !doc["data"].is_array()) {
        return std::nullopt;
    }
    std::vector<Prize> prizes;
    int64_t total = 0;
    for (const auto& item : doc["data"]) {
        if (!item.is_object() || !item.contains("id") || !item["id"].is_number_integer() ||
            !item.contains("weight") || !item["weight"].is_number_integer()) {
            // One malformed item voids the whole table; skipping it would shift the odds of the
            // others.
            return std::nullopt;
        }
        const auto weight = item["weight"].get<int64_t>();
        if (weight > 0) {
            total += weight;
            prizes.push_back({item["id"].get<int32_t>(), total});
        }
    }
    if (prizes.empty()) {
        return std::nullopt;
    }
    return PrizeTable(std::move(prizes));
}

int32_t PrizeTable::Draw(std::mt19937_64& rng) const {
    // FromContent never builds an empty list, so back() is valid. Weights 3, 0, 2 are stored as
    // totals 3 and 5, and tickets run from 0 to 4: 0 to 2 win the first prize, 3 and 4 the last.
    std::uniform_int_distribution<int64_t> pick(0, m_prizes.back().cumulativeWeight - 1);
    const int64_t ticket = pick(rng);
    const auto it =
        std::upper_bound(m_prizes.begin(), m_prizes.end(), ticket,
                         [](int64_t t, const Prize& prize) { return t < prize.cumulativeWeight; });
    return it->id;
}
