/*
 * Places the letters of answers on a board with staggered rows and checks that a level's layout
 * fits. WordCells calls LetterCell for each letter, and LayoutFault runs those cells against the
 * board size, returning the first fault found or nothing.
 */
#include "puzzle/LevelCells.h"

#include "engine/io/Utf8.h"

namespace LevelCells {

CellPos LetterCell(int32_t x, int32_t y, int32_t direction, int32_t index) {
    // Adding 2 keeps the parity at 0 or 1 for negative rows: -3 % 2 is -1, which becomes 1.
    const int32_t parity = ((y % 2) + 2) % 2;
    const int32_t steps = index + parity;
    // Halves rounding down, also below zero, so x grows on leaving an odd row. Rising from (2,3),
    // indexes 0 to 3 give (2,3), (3,2), (3,1), (4,0).
    const int32_t shift = steps >= 0 ? steps / 2 : -((1 - steps) / 2);
    switch (direction) {
        case WordStruct::kRising:
            return {x + shift, y - index};
        case WordStruct::kFalling:
            return {x + shift, y + index};
        // Unknown directions land here too, so WordFault rejects them before asking for cells.
        default:
            return {x + index, y};
    }
}

std::vector<CellPos> WordCells(const WordStruct& word) {
    // Counts characters, not bytes, so "ø" takes one cell.
    const auto count = static_cast<int32_t>(engine::utf8::Length(word.word));
    std::vector<CellPos> cells;
    cells.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        cells.push_back(LetterCell(word.x, word.y, word.direction, i));
    }
    return cells;
}

namespace {

bool KnownDirection(int32_t direction) {
    return direction == WordStruct::kHorizontal || direction == WordStruct::kRising ||
           direction == WordStruct::kFalling;
}

// Answers are named by their place: their text comes from outside and is not logged.
std::optional<std::string> WordFault(const GameLevel& level, std::size_t index) {
    const WordStruct& word = level.words[index];
    const std::string name = "answer " + std::to_string(index + 1);
    if (word.word.empty()) {
        return name + " is empty";
    }
    if (!KnownDirection(word.direction)) {
        return name + " has direction " + std::to_string(word.direction);
    }
    for (const CellPos p : WordCells(word)) {
        if (p.x < 0 || p.y < 0 || p.x >= level.width || p.y >= level.height) {
            return name + " has a letter outside the board";
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LayoutFault(const GameLevel& level) {
    // Checked first, since the cell checks rely on these dimensions.
    if (level.width < 1 || level.width > kRowStride || level.height < 1 ||
        level.height > kMaxRows) {
        return "the board is " + std::to_string(level.width) + "x" + std::to_string(level.height);
    }
    if (level.words.empty()) {
        return "it has no answers";
    }
    for (std::size_t i = 0; i < level.words.size(); ++i) {
        if (auto fault = WordFault(level, i)) {
            return fault;
        }
    }
    return std::nullopt;
}

}  // namespace LevelCells
