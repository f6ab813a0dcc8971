// Places answer words on the three-direction lattice as a crossword: every
// word after the first crosses one already placed, crossings agree on their
// letter, no two words of one direction share a cell, and the cells just
// before and after a word stay empty so that no longer false word appears.
// Randomised attempts; the most crossed, most compact board wins. A pure
// function of its request, so worker threads may call it freely.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/WordStruct.h"

namespace wordtool::levels {

struct LayoutRequest {
    std::vector<std::u32string> words;  // preferred first; words[0] is always placed
    int32_t target = 6;                 // answers wanted
    int32_t minimum = 4;                // fewer placed words is a failure
    int32_t attempts = 80;
    uint64_t seed = 0;
};

struct BoardLayout {
    struct Word {
        std::u32string word;
        int32_t x = 0;  // column and row of the first letter
        int32_t y = 0;
        int32_t direction = WordStruct::kHorizontal;
    };
    struct Crossing {
        int32_t x = 0;
        int32_t y = 0;
        int32_t words = 0;  // 2 or 3
    };
    std::vector<Word> words;
    std::vector<Crossing> crossings;  // by row, then column
    int32_t width = 0;
    int32_t height = 0;

    int32_t Count(int32_t crossingWords) const;
};

std::optional<BoardLayout> PlaceWords(const LayoutRequest& request);

}  // namespace wordtool::levels
