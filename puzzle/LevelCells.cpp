#include "puzzle/LevelCells.h"

#include "engine/io/Utf8.h"

namespace LevelCells {

CellPos LetterCell(int32_t x, int32_t y, int32_t direction, int32_t index) {
    const int32_t parity = ((y % 2) + 2) % 2;
    const int32_t steps = index + parity;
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

namespace {

bool KnownDirection(int32_t direction) {
    return direction == WordStruct::kHorizontal || direction == WordStruct::kRising ||
           direction == WordStruct::kFalling;
}

std::optional<std::string> WordFault(const GameLevel& level, const WordStruct& word) {
    if (word.word.empty()) {
        return "an answer is empty";
    }
    if (!KnownDirection(word.direction)) {
        return "answer " + word.word + " has direction " + std::to_string(word.direction);
    }
    for (const CellPos p : WordCells(word)) {
        if (p.x < 0 || p.y < 0 || p.x >= level.width || p.y >= level.height) {
            return "a letter of " + word.word + " lies outside the board";
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LayoutFault(const GameLevel& level) {
    if (level.width < 1 || level.width > kRowStride || level.height < 1 ||
        level.height > kMaxRows) {
        return "the board is " + std::to_string(level.width) + "x" + std::to_string(level.height);
    }
    if (level.words.empty()) {
        return "it has no answers";
    }
    for (const WordStruct& word : level.words) {
        if (auto fault = WordFault(level, word)) {
            return fault;
        }
    }
    return std::nullopt;
}

}  // namespace LevelCells
