/*
 * Reads and replaces one stored total; an absent key reads as 0, and writes save at once.
 */
#include "puzzle/ScoreController.h"

#include "engine/io/Prefs.h"

std::int32_t ScoreController::getTotoalScore() {
    return engine::Prefs().GetInt(TotalScoreKey, 0);
}

void ScoreController::setScore(std::int32_t score) {
    if (score < 0) {
        return;
    }
    engine::Prefs().SetInt(TotalScoreKey, score);
    engine::Prefs().Save();
}
