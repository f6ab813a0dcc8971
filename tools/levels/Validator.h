// Checks a level-set text against every rule the game and the generator
// rely on: the exact keys and types of the format, the board geometry
// (directions, cells inside a tight board, agreeing and listed crossings,
// one connected piece, no false longer words), the words (spellable from the
// wheel, extras of answer lengths and never answers) and the set structure
// (level numbers, stages, daily dates, no two days alike).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/levels/Language.h"

namespace wordtool::levels {

struct ValidationIssue {
    int32_t level = 0;  // 0 for the set as a whole
    std::string rule;   // short id, e.g. "crossing-letter"
    std::string message;
};

struct ValidateOptions {
    const Language* language = nullptr;  // adds the letter and blocklist checks
    std::set<std::u32string> blocklist;  // lower case
};

std::vector<ValidationIssue> ValidateLevelSet(std::string_view text,
                                              const ValidateOptions& options);

}  // namespace wordtool::levels
