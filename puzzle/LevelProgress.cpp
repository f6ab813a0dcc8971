#include "puzzle/LevelProgress.h"

namespace LevelProgress {

std::string BaseKey(bool isDaily, int level, std::string_view todayDate, int languageIndex) {
    std::string key;
    if (isDaily) {
        key.append(PrefKey_ShownProgress).append("_").append(todayDate);
    } else {
        key.append(kRegularPrefix).append(std::to_string(level));
    }
    return key.append("_").append(std::to_string(languageIndex));
}

std::string EncodeLine(const std::vector<bool>& cellsShown, bool lineShown) {
    std::string entry;
    entry.reserve(cellsShown.size() + 2);
    for (bool shown : cellsShown) {
        entry.push_back(shown ? '1' : '0');
    }
    entry.push_back('_');
    entry.push_back(lineShown ? '1' : '0');
    return entry;
}

std::optional<LineEntry> DecodeLine(std::string_view entry, size_t numCells) {
    // The entry is written by EncodeLine, so every character is one byte; a
    // stored entry with other characters has the wrong length or shows nothing.
    if (entry.size() != numCells + 2) {
        return std::nullopt;
    }
    LineEntry decoded;
    decoded.cellShown.reserve(numCells);
    for (size_t i = 0; i < numCells; ++i) {
        decoded.cellShown.push_back(entry[i] == '1');
    }
    decoded.lineShown = entry[numCells + 1] == '1';
    return decoded;
}

}  // namespace LevelProgress
