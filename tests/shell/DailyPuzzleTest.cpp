// The daily puzzle in the running game: today's level on the play screen
// with its progress keyed by the day, over midnight and to its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/Prefs.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/DailyController.h"
#include "puzzle/DailyLoginController.h"
#include "puzzle/GameLevelController.h"
#include "screens/UIManager.h"
#include "shell/Luancher.h"
#include "shell/ScriptRunner.h"
#include "tests/support/GameDriver.h"

namespace {

// Both the shipped and the generated daily sets have levels for these days.
class DailyPuzzle : public ::testing::Test {
protected:
    // The saved state is written after the driver exists and before Boot(), so the game starts up
    // as a returning player with levels 1 to 5 behind them. A fatal failure in here skips the test
    // body.
    void SetUp() override {
        GameDriver::Options options;
        // Ninety seconds before midnight: the boot and the first swipe have to fit in before the
        // day changes, while the 90 s step in the midnight test is then sure to cross it.
        options.start = engine::SimulatedClock::At(2026, 12, 31, 23, 58, 30);
        game = std::make_unique<GameDriver>(options);
        GameDriver::SkipTutorial();
        GameLevelController::saveCurLevel(false, 6);
        GameLevelController::saveMaxLevel(6);
        engine::Prefs().SetInt(Luancher::PrefName_LaunchAlready, 1);
        // Nothing of the login cycle is due today, so no popup covers the board.
        engine::Prefs().SetString(DailyLoginController::PrefKey_FirstLoginDate,
                                  "2026-12-30 00:00:00");
        engine::Prefs().SetString(DailyLoginController::PrefKey_LastPopupDate,
                                  "2026-12-31 00:00:00");
        game->Boot();
        ASSERT_TRUE(game->StepUntilStarted());
    }

    // What the main screen's daily button does when today's puzzle is open.
    void StartDaily() {
        ASSERT_TRUE(DailyController::isDailyEnable());
        ASSERT_TRUE(DailyController::isTodayAvailable());
        GameLevelController& session = GameLevelController::Instance();
        // The daily flag is set before InitLevel(), and the level is set up before the play screen
        // shows. In another order the screen would come up on a level not yet made for the daily
        // puzzle.
        session.mIsDaily = true;
        session.InitLevel();
        UIManager::instance->Hide(UIManager::MainUIName);
        UIManager::instance->Show(UIManager::PlayUIName);
        game->StepSeconds(1.0);
    }

    // Counts the board lines printed with "shown=1", which are the answers already found; 0 for an
    // untouched board.
    int ShownLines() const {
        int shown = 0;
        for (const std::string& line : game->Print("board")) {
            shown += line.find("shown=1") != std::string::npos ? 1 : 0;
        }
        return shown;
    }

    std::unique_ptr<GameDriver> game;
};

}  // namespace

TEST_F(DailyPuzzle, StartedBeforeMidnightItStartsOverAsTheNextDaysLevel) {
    StartDaily();
    EXPECT_EQ(game->Value("level.daily"), "1");
    const std::vector<std::string> yesterday = game->BoardAnswers();
    ASSERT_FALSE(yesterday.empty());
    ASSERT_TRUE(game->Swipe(yesterday.front()));
    game->StepSeconds(2.0);
    EXPECT_EQ(ShownLines(), 1);
    // The saved key carries the date of the day the puzzle was started, which keeps one day's
    // progress apart from the next.
    EXPECT_EQ(game->Value("secure PrefKey_ShownProgress_2026-12-31_22_info").empty(), false);

    game->StepSeconds(90.0);  // past 00:00
    ASSERT_EQ(DailyController::getTodayDateString(), "2027-01-01");
    // The second start runs over the same session object, so the empty board shows that
    // yesterday's found word was not carried over.
    StartDaily();
    EXPECT_EQ(game->Value("level.daily"), "1");
    EXPECT_EQ(ShownLines(), 0);
    EXPECT_NE(game->BoardAnswers(), yesterday);
}

TEST_F(DailyPuzzle, FinishingItMarksTheDayAndTheLevelPassLeadsToTheRegularLevel) {
    StartDaily();
    // The list of answers is taken once, before the first swipe, so the loop does not depend on
    // how the board changes while words are found.
    for (const std::string& word : game->BoardAnswers()) {
        ASSERT_TRUE(game->Swipe(word)) << word;
        game->StepSeconds(1.5);
    }
    game->StepSeconds(6.0);
    EXPECT_EQ(game->Value("screens"), "PlayUI PopupLevelPassUI");
    EXPECT_EQ(ScriptRunner::FindPath(game->Scene(), "PopupLevelPassUI/Panel/LevelText")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              LocalizedLanguage::Instance().GetLocalStr("MainUI_DailyPuzzle"));
    // Two separate questions: a finished day is no longer available, but the daily puzzle as a
    // feature stays enabled.
    EXPECT_FALSE(DailyController::isTodayAvailable());
    EXPECT_TRUE(DailyController::isDailyEnable()) << "offered, and done";
    EXPECT_EQ(game->Value("pref PrefKey_CurrentDailyLevel22"), "0");
    // Still the 6 saved in SetUp(): finishing the daily level does not move the regular frontier,
    // and the next button returns to regular level 6.
    EXPECT_EQ(game->Value("level.max"), "6");

    ASSERT_EQ(game->RunScript("wait 4\npress PopupLevelPassUI.OnPressNextBtnEvent\nwait 3\n"
                              "expect screens == PlayUI\n"),
              0);
    EXPECT_EQ(game->Value("level.daily"), "0");
    EXPECT_EQ(game->Value("level.number"), "6");
}
