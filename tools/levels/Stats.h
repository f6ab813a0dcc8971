// Figures of a level set: answers, two- and three-way crossings and extra
// words per level, and the share of levels with a three-way crossing, by
// stage and for the whole set.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "puzzle/GameLevel.h"

namespace wordtool::levels {

struct StageFigures {
    int32_t levels = 0;
    int64_t answers = 0;
    int64_t twoWay = 0;
    int64_t threeWay = 0;
    int64_t extras = 0;
    int32_t withThreeWay = 0;
    int32_t wheelMin = 0;
    int32_t wheelMax = 0;

    void Add(const GameLevel& level);
    void Add(const StageFigures& other);
};

struct SetFigures {
    std::map<int32_t, StageFigures> byStage;
    StageFigures total;
    StageFigures fromStage3;
};

SetFigures Measure(const std::vector<GameLevel>& levels);

// A table with one line per stage and summary lines.
std::string FormatFigures(const SetFigures& figures, bool byStage);

}  // namespace wordtool::levels
