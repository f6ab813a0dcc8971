/*
 * Builds the keys and per-line entries of saved progress as text and reads entries back.
 * EncodeLine and DecodeLine are two halves of one format, so a change to either needs the same
 * change in the other.
 */
#include "puzzle/LevelProgress.h"

#include "engine/io/Utf8.h"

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
    const std::vector<std::string> characters = engine::utf8::Split(entry);
    // Compared without adding to numCells, which may be any size_t.
    if (characters.size() < 2 || characters.size() - 2 != numCells) {
        return std::nullopt;
    }
    LineEntry decoded;
    decoded.cellShown.reserve(numCells);
    for (size_t i = 0; i < numCells; ++i) {
        // Any character other than "1" reads as not shown, so an odd character hides a cell
        // instead of rejecting the entry.
        decoded.cellShown.push_back(characters[i] == "1");
    }
    // Index numCells is the separator's place, so the line's flag comes one later: index 5 in
    // "1010_0" with 4 cells.
    decoded.lineShown = characters[numCells + 1] == "1";
    return decoded;
}

}  // namespace LevelProgress
