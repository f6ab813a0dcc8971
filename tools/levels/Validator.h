// Checks a level-set text against every rule the game and the generator
// rely on: the exact keys and types of the format, the board geometry
// (directions, cells inside a tight board, agreeing and listed crossings,
// one connected piece, no false longer words), the words (spellable from the
// wheel, extras of answer lengths and never answers) and the set structure
// (level numbers, stages, daily dates, no two days alike). Optionally it
// measures how many words a second, independent word list confirms and
// checks that neighbouring levels differ and that wheels grow early on.
#pragma once

#include <cstdint>
#include <optional>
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
    // Words of a second list (normalised): fewer than kMinConfirmed of the
    // answers or of the extras found there is an issue.
    std::optional<std::set<std::u32string>> confirmed;
    bool variety = false;  // adds the repeat and wheel-growth checks
};

inline constexpr double kMinConfirmed = 0.98;

// Whether two levels' answers overlap in at least half of the smaller list.
bool ShareHalf(const std::set<std::u32string>& a, const std::set<std::u32string>& b);
// Levels closer than this may not share their letters or half their answers.
inline constexpr int32_t kRepeatDistance = 30;
// A regular set's first wheel of five letters comes by this level.
inline constexpr int32_t kFiveLettersBy = 15;
// After this level no regular wheel has four letters.
inline constexpr int32_t kLastFourLetters = 20;

struct WordShare {
    int64_t words = 0;
    int64_t confirmed = 0;
    double Share() const { return words == 0 ? 1.0 : static_cast<double>(confirmed) / words; }
};

// Figures of a set, filled as far as the options allow.
struct SetReport {
    WordShare answers;
    WordShare extras;
    int32_t firstFiveLetters = 0;  // level number, 0 when none
    // Fewest levels between two that share their letters or half their
    // answers, looking kReportDistance levels back; 0 when none is that close.
    int32_t closestSameLetters = 0;
    int32_t closestSameAnswers = 0;
};

inline constexpr int32_t kReportDistance = 100;

std::vector<ValidationIssue> ValidateLevelSet(std::string_view text, const ValidateOptions& options,
                                              SetReport* report = nullptr);

}  // namespace wordtool::levels
