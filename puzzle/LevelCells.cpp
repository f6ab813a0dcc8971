#include "puzzle/LevelCells.h"

#include <utf8proc.h>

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
    const int32_t count = CharCount(word.word);
    std::vector<CellPos> cells;
    cells.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        cells.push_back(LetterCell(word.x, word.y, word.direction, i));
    }
    return cells;
}

int32_t CharCount(std::string_view text) {
    int32_t count = 0;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t codepoint = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &codepoint);
        const utf8proc_ssize_t step = used > 0 ? used : 1;
        bytes += step;
        left -= step;
        ++count;
    }
    return count;
}

}  // namespace LevelCells
