// Where the letters of a board word lie on the three-direction lattice.
// Odd rows sit half a cell to the right, so a diagonal step moves one column
// on every second row; the parity comes from the word's start row.
#pragma once

#include <cstdint>
#include <vector>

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

}  // namespace LevelCells
