/*
 * Turns parsed level lists into ordered maps for lookup by number or by day, and condenses the
 * numbered table into two maxima per stage. Level-set text flows through LevelText::Parse into
 * convertLevelListToDic, and the table that results is the input of FormatStageLevelStruct, so the
 * stage tables have to be rebuilt after each new parse. Results go to the caller and nothing is
 * kept between calls.
 */
#include "puzzle/LevelTables.h"

#include "engine/io/Utf8.h"
#include "puzzle/LevelCells.h"
#include "puzzle/LevelText.h"

namespace LevelTables {
namespace {

// Pads by length alone: "3" becomes "03", "12" stays as it is, and an empty part becomes "0".
std::string PadPart(std::string_view part) {
    std::string out = static_cast<int32_t>(engine::utf8::Length(part)) <= 1 ? "0" : "";
    out += part;
    return out;
}

// The first value of a stage is stored whatever its sign; later ones replace it only when larger.
void RaiseTo(StageTable& table, int32_t stage, int32_t value) {
    auto [it, inserted] = table.try_emplace(stage, value);
    if (!inserted && it->second < value) {
        it->second = value;
    }
}

}  // namespace

LevelTable convertLevelListToDic(const std::vector<GameLevel>& levelList) {
    LevelTable table;
    for (const auto& level : levelList) {
        table.insert_or_assign(level.level, level);
    }
    return table;
}

FormatResult FormatGamelevelDic(std::string_view strData, LevelTable& table) {
    if (strData.empty()) {
        return FormatResult::Skipped;
    }
    // Cleared before parsing, so a failure leaves no levels of the previous text behind.
    table.clear();
    auto levels = LevelText::Parse(strData);
    if (!levels) {
        return FormatResult::Failed;
    }
    table = convertLevelListToDic(*levels);
    return FormatResult::Parsed;
}

std::optional<DailyTable> convertToDailyDic(
    const std::optional<std::vector<GameLevel>>& levelList) {
    if (!levelList) {
        return std::nullopt;
    }
    DailyTable table;
    for (const auto& level : *levelList) {
        auto key = getDailyDateString(level.date);
        if (key && !key->empty()) {
            table.try_emplace(*key, level);
        }
    }
    return table;
}

std::optional<std::string> getDailyDateString(std::string_view origDate) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t dash = origDate.find('-', start);
        // When no dash is left, dash - start is still a huge count, which substr cuts to the rest
        // of the text.
        parts.push_back(origDate.substr(start, dash - start));
        if (dash == std::string_view::npos) {
            break;
        }
        start = dash + 1;
    }
    if (parts.size() < 3) {
        return std::nullopt;
    }
    // Parts after the third are dropped, so "2018-3-5-1" also gives "2018-03-05".
    std::string key(parts[0]);
    key += '-';
    key += PadPart(parts[1]);
    key += '-';
    key += PadPart(parts[2]);
    return key;
}

void FormatStageLevelStruct(const LevelTable& levels, StageTable& stageLevelDic,
                            StageTable& stageWordNumDic) {
    stageLevelDic.clear();
    stageWordNumDic.clear();
    for (const auto& [number, level] : levels) {
        RaiseTo(stageLevelDic, level.stage, level.level);
        RaiseTo(stageWordNumDic, level.stage,
                static_cast<int32_t>(engine::utf8::Length(level.letters)));
    }
}

}  // namespace LevelTables
