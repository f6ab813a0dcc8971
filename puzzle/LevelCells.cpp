/*
 * Turns a word's start, direction and length into board cells, with diagonals shifting sideways on
 * every second row.
 */
#include "puzzle/LevelCells.h"

#include "engine/io/Utf8.h"

namespace LevelCells {

CellPos LetterCell(int32_t x, int32_t y, int32_t direction, int32_t index) {
    // Gives 1 for odd rows, negative ones included.
    const int32_t parity = ((y % 2) + 2) % 2;
    const int32_t steps = index + parity;
    // Halves rounding down. Falling from row 3, indexes 1 and 2 both shift x by 1.
    const int32_t shift = steps >= 0 ? steps / 2 : -((1 - steps) / 2);
    switch (direction) {
        case WordStruct::kRising:
            return {x + shift, y - index};
        case WordStruct::kFalling:
            return {x + shift, y + index};
        default:
            return {x + index, y};
    }
}

std::vector<CellPos> WordCells(const WordStruct& word) {
    const auto count = static_cast<int32_t>(engine::utf8::Length(word.word));
    std::vector<CellPos> cells;
    cells.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        cells.push_back(LetterCell(word.x, word.y, word.direction, i));
    }
    return cells;
}

}  // namespace LevelCells
