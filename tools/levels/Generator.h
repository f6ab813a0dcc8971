// Makes the regular and daily level sets of one language from its lexicon.
// The plan (stages, wheel sizes, days) is laid out first; candidate wheels
// are taken from per-size pools, most common seed words first, and their
// boards are computed on worker threads in batches. Every board depends only
// on the seed and its wheel, and wheels are handed out in a fixed order, so
// the output does not depend on the number of threads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/GameLevel.h"
#include "tools/levels/Lexicon.h"

namespace wordtool::levels {

struct GenerateOptions {
    int32_t regularLevels = 1500;
    std::string dailyFrom = "2026-12-01";  // inclusive; empty for no daily set
    std::string dailyTo = "2028-12-31";
    uint64_t seed = 1;
    int jobs = 1;
    bool progress = false;
};

struct GeneratedSets {
    std::vector<GameLevel> regular;
    std::vector<GameLevel> daily;
};

// Nothing, with `error` set, when the words do not suffice for the plan or a
// date is malformed.
std::optional<GeneratedSets> GenerateLevels(const Lexicon& lexicon, const GenerateOptions& options,
                                            std::string& error);

}  // namespace wordtool::levels
