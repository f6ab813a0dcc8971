/*
 * Adds up counts over many levels and prints them as a table of averages. Measure feeds every
 * level into its stage and the overall total, and FormatFigures turns each group into a row
 * through Line.
 */
#include "tools/levels/Stats.h"

#include <algorithm>
#include <cstdio>

#include "engine/io/Utf8.h"
#include "puzzle/LevelCells.h"

namespace wordtool::levels {
namespace {

std::string Line(const std::string& label, const StageFigures& f) {
    // A double, so the divisions below keep their fractions: 10 crossings over 4 levels print as
    // 2.50. The floor of 1 lets an empty group print zeros.
    const double n = std::max(f.levels, 1);
    char text[160];
    std::snprintf(text, sizeof text, "%-12s %6d %5d-%-3d %7.2f %7.2f %7.2f %7.1f %7.0f%%\n",
                  label.c_str(), f.levels, f.wheelMin, f.wheelMax, f.answers / n, f.twoWay / n,
                  f.threeWay / n, f.extras / n, 100.0 * f.withThreeWay / n);
    return text;
}

}  // namespace

// Builds the figures of a single level and merges them through the other overload, so the range
// logic exists only once.
void StageFigures::Add(const GameLevel& level) {
    StageFigures one;
    one.levels = 1;
    one.answers = static_cast<int64_t>(level.words.size());
    one.twoWay = static_cast<int64_t>(level.connection2.size());
    one.threeWay = static_cast<int64_t>(level.connection3.size());
    one.extras = static_cast<int64_t>(level.extraWords.size());
    one.withThreeWay = level.connection3.empty() ? 0 : 1;
    one.wheelMin = one.wheelMax = static_cast<int32_t>(engine::utf8::Length(level.letters));
    Add(one);
}

void StageFigures::Add(const StageFigures& other) {
    if (other.levels == 0) {
        return;
    }
    // An empty group still holds placeholder bounds, so the first merge copies the range instead
    // of comparing. This has to happen before levels is increased.
    wheelMin = levels == 0 ? other.wheelMin : std::min(wheelMin, other.wheelMin);
    wheelMax = levels == 0 ? other.wheelMax : std::max(wheelMax, other.wheelMax);
    levels += other.levels;
    answers += other.answers;
    twoWay += other.twoWay;
    threeWay += other.threeWay;
    extras += other.extras;
    withThreeWay += other.withThreeWay;
}

SetFigures Measure(const std::vector<GameLevel>& levels) {
    SetFigures figures;
    for (const auto& level : levels) {
        figures.byStage[level.stage].Add(level);
        figures.total.Add(level);
        // Stages 1 and 2 count towards the total but are left out of this group.
        if (level.stage >= 3) {
            figures.fromStage3.Add(level);
        }
    }
    return figures;
}

std::string FormatFigures(const SetFigures& figures, bool byStage) {
    std::string out = "stage        levels wheel   answers  2-way   3-way   extras  with 3-way\n";
    if (byStage) {
        for (const auto& [stage, f] : figures.byStage) {
            out += Line(std::to_string(stage), f);
        }
    }
    out += Line("stage 3 on", figures.fromStage3);
    out += Line("all", figures.total);
    return out;
}

}  // namespace wordtool::levels
