// The golden-finger lesson of level 12 in the real game, played the way a
// player does: taps on the finger button and on the cell the arrow points
// at, and starts of the game again on the same data.
#include <gtest/gtest.h>

#include <string>

#include "board/Cell.h"
#include "board/LineWord.h"
#include "board/PlayScreens.h"
#include "board/PlayUI.h"
#include "board/TutorialManager.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "puzzle/BackpackManager.h"
#include "tests/support/GameDriver.h"

namespace {

using Item = BackpackManager::ItemType;

class FingerLesson : public ::testing::Test {
protected:
    // A player who has just reached level 12, every earlier lesson done.
    void SetUp() override {
        RegisterPlayScreens();
        for (TutorialType step : {TutorialType::WORD_0, TutorialType::WORD_1, TutorialType::WORD_2,
                                  TutorialType::HINT_RESET}) {
            engine::Prefs().SetInt(TutorialRules::StepKey(step), 1);
        }
        engine::Prefs().SetInt("MaxLevel22", TutorialRules::kLevelFingerTutorial);
        engine::Prefs().SetInt("CurrLevel22", TutorialRules::kLevelFingerTutorial);
        game.Boot();
        ASSERT_TRUE(game.StepUntilStarted());
        game.StepSeconds(1.0);
    }

    // A returning player lands on the main screen and presses play.
    void Relaunch() {
        game.Restart();
        ASSERT_TRUE(game.StepUntilStarted());
        ASSERT_TRUE(game.StepPastMainEntrance());
        ASSERT_TRUE(game.Tap("MainUI/PlayBtn"));
        game.StepSeconds(1.0);
    }

    // Past the overlay's fade-in: the lesson waits for the player.
    bool StepUntilWaiting() {
        return game.Driver().StepUntil(
            [] { return TutorialManager::instance->mState == TutorialState::WAITING_ACT; }, 3.0);
    }

    static TutorialManager& Lesson() { return *TutorialManager::instance; }
    static int Fingers() { return BackpackManager::Instance().GetItemNum(Item::Finger); }
    static LineWord* FirstHiddenLine() {
        for (LineWord* line : PlayUI::instance->lines) {
            if (!line->isShown()) {
                return line;
            }
        }
        return nullptr;
    }

    GameDriver game;
};

TEST_F(FingerLesson, TheButtonThenTheCellTeachTheFingerAndFreeTheWheel) {
    ASSERT_EQ(Lesson().mType, TutorialType::FINGER_BTN);
    const int fingers = Fingers();
    ASSERT_GE(fingers, 1);
    ASSERT_TRUE(StepUntilWaiting());
    ASSERT_TRUE(game.Tap("PlayUI/HammerTF"));
    game.StepSeconds(0.1);
    ASSERT_EQ(Lesson().mType, TutorialType::FINGER_CLICK);
    ASSERT_TRUE(StepUntilWaiting());

    Cell* target = Lesson().curHammerCell.Get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->bonusType(), Item::GoldFlower);
    // Only the cell the arrow points at takes the finger.
    Cell* other = nullptr;
    for (Cell* cell : FirstHiddenLine()->cells) {
        other = cell != target && !cell->isLetterShown() ? cell : other;
    }
    ASSERT_NE(other, nullptr);
    game.Tap(other->GetObject());
    game.StepSeconds(0.1);
    EXPECT_FALSE(other->isLetterShown());
    EXPECT_EQ(Fingers(), fingers);

    game.Tap(target->GetObject());
    game.StepSeconds(0.1);
    EXPECT_TRUE(target->isLetterShown());
    EXPECT_EQ(Fingers(), fingers - 1);
    EXPECT_EQ(engine::Prefs().GetInt("FINGER_CLICK", 0), 1);
    game.StepSeconds(1.0);
    EXPECT_EQ(Lesson().mState, TutorialState::RESET);
    EXPECT_FALSE(TutorialManager::IsInHammertutorial());
    EXPECT_FALSE(target->button->GetObject().ActiveSelf());

    // The rest of the level is swiped as usual.
    LineWord* next = FirstHiddenLine();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(game.Swipe(next->answer));
    game.StepSeconds(2.0);
    EXPECT_TRUE(next->isShown());
}

TEST_F(FingerLesson, RelaunchingOnItsLevelGivesTheFreeFingerOnlyOnce) {
    ASSERT_EQ(Lesson().mType, TutorialType::FINGER_BTN);
    const int fingers = Fingers();
    for (int launch = 0; launch < 5; ++launch) {
        SCOPED_TRACE(launch);
        Relaunch();
        EXPECT_EQ(Lesson().mType, TutorialType::FINGER_BTN);
        EXPECT_EQ(Fingers(), fingers);
    }
}

TEST_F(FingerLesson, AFreeFingerSpentElsewhereLeavesNoLessonToLockTheWheel) {
    BackpackManager::Instance().ConsumeItem(Item::Finger, Fingers());
    Relaunch();
    EXPECT_EQ(Lesson().mType, TutorialType::NONE);
    EXPECT_EQ(Fingers(), 0);
    LineWord* next = FirstHiddenLine();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(game.Swipe(next->answer));
    game.StepSeconds(2.0);
    EXPECT_TRUE(next->isShown());
}

}  // namespace
