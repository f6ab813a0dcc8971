// Synthetic level sets the size of the shipped content, for benchmarks that
// load or parse them. Header-only: each benchmark file is its own program.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "puzzle/GameLevel.h"
#include "puzzle/LevelText.h"

namespace bench {

inline constexpr int kLevelsPerSet = 2000;

// A level shaped like the shipped ones: six to eight wheel letters, five
// answer words with crossings, a dozen extra words.
inline GameLevel SyntheticLevel(int32_t number, std::mt19937& random, bool daily) {
    GameLevel level;
    level.width = 8;
    level.height = 9;
    level.letters = "ETALRSNO";
    level.letters.resize(6 + random() % 3);
    level.level = number;
    level.stage = (number - 1) / 20 + 1;
    level.levelInStage = (number - 1) % 20 + 1;
    level.isHardLevel = random() % 10 == 0;
    level.maxConnection2Cnt = 3;
    level.maxConnection3Cnt = 1;
    for (int i = 0; i < 3; ++i) {
        level.connection2.push_back({static_cast<int32_t>(random() % 20), i, i + 1});
    }
    level.connection3.push_back({25, 3, 3});
    for (int i = 0; i < 5; ++i) {
        std::string word;
        for (int c = 0; c < 3 + i % 4; ++c) {
            word += static_cast<char>('a' + random() % 26);
        }
        level.words.push_back({word, i, i, i % 2 == 0 ? 0 : 5, {1, 3}});
    }
    for (int i = 0; i < 12; ++i) {
        level.extraWords.push_back("extra" + std::to_string(random() % 1000));
    }
    if (daily) {
        level.date = "2026-" + std::to_string(1 + (number / 28) % 12) + "-" +
                     std::to_string(1 + number % 28);
        level.bDailyPuzzle = true;
    }
    return level;
}

inline std::string SyntheticSet(std::mt19937& random, bool daily) {
    std::vector<GameLevel> levels;
    levels.reserve(kLevelsPerSet);
    for (int32_t n = 1; n <= kLevelsPerSet; ++n) {
        levels.push_back(SyntheticLevel(n, random, daily));
    }
    return LevelText::Write(levels);
}

}  // namespace bench
