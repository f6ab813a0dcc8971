// The tables the level library builds from parsed level sets: regular levels
// by number, daily levels by normalised date, and the two stage tables. Pure
// functions: the library decides where the tables live and when they are
// published.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/GameLevel.h"

using LevelTable = std::map<int32_t, GameLevel>;
using DailyTable = std::map<std::string, GameLevel>;
using StageTable = std::map<int32_t, int32_t>;

namespace LevelTables {

// Keyed by `level`; a later level with the same number replaces the earlier.
LevelTable convertLevelListToDic(const std::vector<GameLevel>& levelList);

enum class FormatResult {
    Skipped,  // empty text: the table was left as it was
    Parsed,   // the table holds the text's levels
    Failed,   // the text is malformed: the table is empty
};

// Clears `table` and fills it from the text, unless the text is empty.
FormatResult FormatGamelevelDic(std::string_view strData, LevelTable& table);

// Keyed by getDailyDateString(date); undated levels are skipped and the first
// level of a day wins. Nothing for a missing list.
std::optional<DailyTable> convertToDailyDic(const std::optional<std::vector<GameLevel>>& levelList);

// "2018-3-5" -> "2018-03-05"; nothing for fewer than three '-' parts.
std::optional<std::string> getDailyDateString(std::string_view origDate);

// Highest level number and largest wheel-letter count of every stage.
void FormatStageLevelStruct(const LevelTable& levels, StageTable& stageLevelDic,
                            StageTable& stageWordNumDic);

}  // namespace LevelTables
