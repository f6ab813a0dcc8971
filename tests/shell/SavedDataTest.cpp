// The game started on data folders saved by real runs that were stopped at
// an awkward moment.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/GameDriver.h"

namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(WORDGAME_SOURCE_DIR) / "tests/fixtures";

TEST(SavedData, ALevelStoredSolvedCompletesWhenPlayed) {
    // Killed after a hint showed level 3's last word and before it completed.
    GameDriver::Options options;
    options.dataFrom = kFixtures / "solved-level-never-completes";
    GameDriver game(options);
    game.Boot();
    ASSERT_TRUE(game.StepUntilStarted());
    ASSERT_EQ(game.Value("screens"), "MainUI");
    ASSERT_EQ(game.Value("level.current"), "3");
    ASSERT_TRUE(game.StepPastMainEntrance());
    ASSERT_TRUE(game.Tap("MainUI/PlayBtn"));
    game.StepSeconds(6.0);
    EXPECT_EQ(game.Value("screens"), "PlayUI PopupLevelPassUI");
    EXPECT_EQ(game.Value("level.current"), "4");
    EXPECT_EQ(game.Value("secure level_progress_3_22"), "absent");
}

}  // namespace
