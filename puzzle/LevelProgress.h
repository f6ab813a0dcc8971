// Keys and value formats of a level's saved progress: the shown-progress
// entries (one per word line) and the base key the three progress values
// share. Pure text rules; the session reads and writes them through the
// protected store.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LevelProgress {

inline constexpr std::string_view kRegularPrefix = "level_progress_";
inline constexpr std::string_view PrefKey_ShownProgress = "PrefKey_ShownProgress";
inline constexpr std::string_view kInfoSuffix = "_info";
inline constexpr std::string_view kCrossSuffix = "_cross";

// "level_progress_12_22" for a regular level; a daily level's key follows the
// calendar day ("PrefKey_ShownProgress_2018-03-05_22"), not its number.
std::string BaseKey(bool isDaily, int level, std::string_view todayDate, int languageIndex);

// The cells' shown flags, "_", the line's shown flag: "1010_0".
std::string EncodeLine(const std::vector<bool>& cellsShown, bool lineShown);

struct LineEntry {
    std::vector<bool> cellShown;
    bool lineShown = false;
};

// Nothing when the entry does not fit a line of numCells cells (its length
// must be numCells + 2 characters); the caller then discards the record.
std::optional<LineEntry> DecodeLine(std::string_view entry, size_t numCells);

}  // namespace LevelProgress
