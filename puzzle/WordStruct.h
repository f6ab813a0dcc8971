// One answer word of a level and where it lies on the board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WordStruct {
    // Board directions of a word: horizontal, rising and falling diagonal.
    static constexpr int32_t kHorizontal = 0;
    static constexpr int32_t kRising = 4;
    static constexpr int32_t kFalling = 5;

    std::string word;  // UTF-8, lower case in shipped sets
    int32_t x = 0;
    int32_t y = 0;
    int32_t direction = kHorizontal;
    std::vector<int32_t> visible_list;  // 1-based letter positions shown from the start

    bool operator==(const WordStruct&) const = default;
};
