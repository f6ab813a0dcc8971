/*
 * Renders one level as text. Letters are first collected into a map keyed by cell, then the board
 * is printed row by row from that map, followed by the word lists and crossing counts.
 */
#include "tools/levels/Show.h"

#include <map>

#include "puzzle/LevelCells.h"
#include "tools/levels/Text.h"

namespace wordtool::levels {

std::string DrawLevel(const GameLevel& level) {
    std::map<int32_t, char32_t> cells;
    for (const auto& word : level.words) {
        const auto chars = Decode(word.word).value_or(U"");
        const auto positions = LevelCells::WordCells(word);
        for (size_t i = 0; i < positions.size() && i < chars.size(); ++i) {
            // Words that cross share a cell, and try_emplace keeps the letter of the first one
            // listed.
            cells.try_emplace(LevelCells::CellKey(positions[i].x, positions[i].y),
                              ToUpper(chars[i]));
        }
    }
    std::string out =
        "level " + std::to_string(level.level) + " (stage " + std::to_string(level.stage) + "." +
        std::to_string(level.levelInStage) + (level.isHardLevel ? ", hard" : "") +
        (level.date.empty() ? "" : ", " + level.date) + ")  wheel " + level.letters + "\n";
    for (int32_t y = 0; y < level.height; ++y) {
        // A cell takes two columns, a letter and a space, so one extra space shifts odd rows by
        // half a cell.
        std::u32string row = y % 2 == 1 ? U"   " : U"  ";
        for (int32_t x = 0; x < level.width; ++x) {
            auto it = cells.find(LevelCells::CellKey(x, y));
            // Cells that no word covers are drawn as dots.
            row += it == cells.end() ? U'·' : it->second;
            row += U' ';
        }
        out += Encode(row) + "\n";
    }
    out += "  answers:";
    for (const auto& word : level.words) {
        out += " " + word.word;
    }
    out += "\n  extras: ";
    for (const auto& extra : level.extraWords) {
        out += " " + extra;
    }
    out += "\n  crossings: " + std::to_string(level.connection2.size()) + " two-way, " +
           std::to_string(level.connection3.size()) + " three-way\n";
    return out;
}

}  // namespace wordtool::levels
