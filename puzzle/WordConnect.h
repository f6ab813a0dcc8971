// The coin amount of one crossing cell of a level.
#pragma once

#include <cstdint>

struct WordConnect {
    int32_t coins = 0;
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const WordConnect&) const = default;
};
