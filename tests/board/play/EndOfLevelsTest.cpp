// No level to play: when the set has run out, or a stored level lies past
// its end, the play screen says so and leads home instead of showing an
// empty board under a level number. A stored level below 1 is damage and
// plays level 1.
#include <gtest/gtest.h>

#include <climits>

#include "board/input/LineDrawer.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/DailyLoginController.h"
#include "puzzle/GameLevelController.h"
#include "tests/board/play/PlayFixture.h"

namespace playtest {
namespace {

TEST_F(PlayFixture, PastTheLastLevelTheEndOfTheLevelsIsShownWithAWayHome) {
    GameLevelController& session = GameLevelController::Instance();
    // No login gift comes up over the main screen.
    DailyLoginController::onFinishPop(0);
    const int last = session.getCurLevelMax(false);
    ASSERT_GT(last, 0);
    for (const int stored : {last + 1, 1600, INT_MAX}) {
        SCOPED_TRACE(stored);
        GameLevelController::saveCurLevel(false, stored);
        UIManager::instance->Show(UIManager::PlayUIName);
        session.InitLevel();
        game->StepSeconds(1.0);
        EXPECT_FALSE(session.curGameLevel.has_value());
        EXPECT_TRUE(Part("EndOfLevels").ActiveSelf());
        EXPECT_EQ(play->TitleText->GetText(),
                  LocalizedLanguage::Instance().GetLocalStr("Playui_GamePass"));
        EXPECT_TRUE(play->lines.empty());
        EXPECT_FALSE(LineDrawer::instance->IsDrag);
        ASSERT_TRUE(game->Tap("PlayUI/EndOfLevels/Panel/HomeBtn"));
        game->StepSeconds(0.5);
        EXPECT_EQ(Screens(), "MainUI");
        UIManager::instance->Hide(UIManager::MainUIName);
    }
}

TEST_F(PlayFixture, AStoredLevelBelowOnePlaysLevelOne) {
    GameLevelController& session = GameLevelController::Instance();
    for (const int stored : {0, -3, INT_MIN}) {
        SCOPED_TRACE(stored);
        GameLevelController::saveCurLevel(false, stored);
        session.InitLevel();
        game->StepSeconds(1.0);
        ASSERT_TRUE(session.curGameLevel.has_value());
        EXPECT_EQ(session.curGameLevel->level, 1);
        EXPECT_FALSE(Part("EndOfLevels").ActiveSelf());
        EXPECT_FALSE(play->lines.empty());
    }
}

}  // namespace
}  // namespace playtest
