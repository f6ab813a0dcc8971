// Level-set texts from arbitrary bytes: parsing never crashes, a set that
// parses survives being written and parsed again, and the library's tables
// build from whatever parsed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "puzzle/LevelTables.h"
#include "puzzle/LevelText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto levels = LevelText::Parse(text);
    if (!levels) {
        return 0;
    }
    if (LevelText::Parse(LevelText::Write(*levels)) != levels) {
        std::abort();
    }
    const LevelTable table = LevelTables::convertLevelListToDic(*levels);
    StageTable stageLevels;
    StageTable stageLetters;
    LevelTables::FormatStageLevelStruct(table, stageLevels, stageLetters);
    (void)LevelTables::convertToDailyDic(levels);
    return 0;
}
