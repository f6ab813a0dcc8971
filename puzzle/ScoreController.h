// The player's total score, in the plain preference store under "TotalScore".
//
//   ScoreController::setScore(ScoreController::getTotoalScore() + level.words.size());
//
// Class-wide operations only. Main thread only.
#pragma once

#include <cstdint>

class ScoreController {
public:
    static constexpr const char* TotalScoreKey = "TotalScore";

    static std::int32_t getTotoalScore();
    // Stores score when it is 0 or more; a negative score is ignored.
    static void setScore(std::int32_t score);
};
