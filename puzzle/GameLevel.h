// One puzzle: its board words, wheel letters, extra words, crossing coins and
// its place in the stage structure. Field order is the key order of the level
// text format. A plain value: the library owns its levels and hands out
// copies (Clone), so a session may change its copy freely.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/WordConnect.h"
#include "puzzle/WordStruct.h"

class GameLevel {
public:
    int32_t width = 0;
    int32_t height = 0;
    std::string letters;  // UTF-8, one character per wheel slot
    int32_t level = 0;
    int32_t stage = 0;
    int32_t levelInStage = 0;
    bool isHardLevel = false;
    int32_t maxConnection2Cnt = 0;
    int32_t maxConnection3Cnt = 0;
    std::vector<WordConnect> connection2;
    std::vector<WordConnect> connection3;
    std::vector<WordStruct> words;
    std::vector<std::string> extraWords;
    std::string date;  // daily levels only, year-month-day
    bool bDailyPuzzle = false;

    // A deep copy; every list is owned by the copy.
    GameLevel Clone() const { return *this; }

    bool operator==(const GameLevel&) const = default;
};
