// Where the letters of a board word lie on the three-direction lattice.
// Odd rows sit half a cell to the right, so a diagonal step moves one column
// on every second row; the parity comes from the word's start row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/GameLevel.h"
#include "puzzle/WordStruct.h"

struct CellPos {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const CellPos&) const = default;
};

namespace LevelCells {

// Columns stay below this bound, so column + kRowStride * row names a cell.
inline constexpr int32_t kRowStride = 100;

inline int32_t CellKey(int32_t x, int32_t y) {
    return x + kRowStride * y;
}

// Position of letter `index` (from 0) of a word starting at (x, y); -1 is
// the cell just before the word. An unknown direction counts as horizontal.
CellPos LetterCell(int32_t x, int32_t y, int32_t direction, int32_t index);

// Cells of every letter of the word, one per character.
std::vector<CellPos> WordCells(const WordStruct& word);

// Rows are bounded like columns: no screen shows a taller board, and the
// board's scale stays finite and positive for every size in range.
inline constexpr int32_t kMaxRows = 100;

// Why the board cannot lay the level out, or nothing when it can: a width or
// height outside 1..100, no answer, an empty answer, an unknown direction, or
// a letter outside the level's columns and rows.
std::optional<std::string> LayoutFault(const GameLevel& level);

}  // namespace LevelCells
