/*
 * Steps the scene through the tutorial by simulated time and checks which step is active, what it
 * shows and what it saves. In tutorial, mType tells the step and mState how far it has got, ending
 * with DONE and then RESET. Finishing a step is remembered as 1 under a preference key named after
 * it, and some tests set such keys beforehand to begin as a player who has already done it. The
 * waits in the first test lie on both sides of a change, so a new delay in the tutorial can
 * require new numbers here.
 */
#include <gtest/gtest.h>

#include "board/Cell.h"
#include "board/LineWord.h"
#include "engine/ui/Image.h"
#include "puzzle/BackpackManager.h"
#include "tests/board/session/HintsFixture.h"

using hintstest::HintsFixture;

namespace {

class TutorialTest : public HintsFixture {
protected:
    // With no overlay built the pointer is null, which counts as not shown.
    bool PointerShown() const {
        return tutorial->pointer != nullptr && tutorial->pointer->ActiveSelf();
    }
    bool OverlayShown() const {
        return tutorial->backGround != nullptr && tutorial->backGround->GetObject().ActiveSelf();
    }
    // Past the fade-in, so the step waits for the player.
    void Waiting() { driver->StepSeconds(1.4); }
};

}  // namespace

TEST_F(TutorialTest, AFreshPlayerIsWalkedThroughTheFirstTwoWordsThenTheIdlePointer) {
    EnterLevel();
    EXPECT_EQ(driver->GetScene().GetTime().FixedDeltaTime(), 0.05f);
    EXPECT_EQ(tutorial->mType, TutorialType::WORD_1);
    EXPECT_TRUE(OverlayShown());
    Waiting();
    EXPECT_EQ(tutorial->mState, TutorialState::WAITING_ACT);
    EXPECT_TRUE(PointerShown());
    // The pointer traces L, A, T, E over the wheel's letters.
    EXPECT_EQ(tutorial->pointerPath.size(), 4u);

    // Only the first word counts.
    Swipe("tea");
    // TEA is a word of this level, but its line takes no answer while LATE is being taught.
    EXPECT_FALSE(Line(1).isShown());
    Swipe("late");
    EXPECT_TRUE(Line(0).isShown());
    EXPECT_EQ(tutorial->mState, TutorialState::DONE);
    EXPECT_EQ(Pref("WORD_1"), 1);
    driver->StepSeconds(0.6);
    EXPECT_EQ(tutorial->mState, TutorialState::RESET);
    EXPECT_FALSE(OverlayShown());
    driver->StepSeconds(1.6);
    // At 0.6 + 1.6 = 2.2 seconds after the word the next step has not begun; 0.3 later, at 2.5, it
    // has.
    EXPECT_NE(tutorial->mType, TutorialType::WORD_2);
    driver->StepSeconds(0.3);
    EXPECT_EQ(tutorial->mType, TutorialType::WORD_2);
    EXPECT_TRUE(Line(1).isCheckable());
    EXPECT_FALSE(Line(2).isCheckable());

    Settle(1.5);
    Swipe("tea");
    EXPECT_TRUE(Line(1).isShown());
    EXPECT_EQ(Pref("WORD_2"), 1);
    driver->StepSeconds(1.0);
    EXPECT_TRUE(Line(2).isCheckable());
    EXPECT_EQ(tutorial->mType, TutorialType::WORD_0);
    EXPECT_FALSE(PointerShown());
    // The idle step shows nothing at first: 1.0 + 8.5 = 9.5 seconds after TEA there is still no
    // pointer, and at 10.1 there is.
    driver->StepSeconds(8.5);
    EXPECT_FALSE(PointerShown());
    driver->StepSeconds(0.6);
    EXPECT_TRUE(PointerShown());
    EXPECT_EQ(tutorial->currentLine.Get(), &Line(2));

    // Solving the word ends the idle step and waits again for the next one.
    Swipe("seat");
    EXPECT_EQ(Pref("WORD_0"), 1);
    EXPECT_FALSE(PointerShown());
}

TEST_F(TutorialTest, ReplayingLevelOneAfterTheSecondWordShowsNoTutorial) {
    // This key alone is enough: WORD_1 is not set here, yet neither step runs and the second line
    // is open although LATE is unsolved.
    engine::Prefs().SetInt("WORD_2", 1);
    EnterLevel();
    Waiting();
    EXPECT_EQ(tutorial->mType, TutorialType::NONE);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(Line(1).isCheckable());
}

TEST_F(TutorialTest, TheFirstHintOnLevelThreeIsFreeAndEndsTheStep) {
    engine::Prefs().SetInt("MaxLevel22", 3);
    engine::Prefs().SetInt("CurrLevel22", 3);
    EnterLevel();
    ASSERT_EQ(tutorial->mType, TutorialType::HINT_RESET);
    EXPECT_EQ(tutorial->tutorialHint, 2);
    // Entering the level again while the step waits offers the same two hints.
    tutorial->EnterGame(*Session().curGameLevel);
    EXPECT_EQ(tutorial->tutorialHint, 2);
    Waiting();
    // With no coins left, only a free hint can go through.
    SetCoins(0);
    bool finished = false;
    Session().HintClick([&finished] { finished = true; });
    ASSERT_TRUE(driver->StepUntil([&finished] { return finished; }, 2.0));
    EXPECT_TRUE(Line(0).cells.front()->isLetterShown());
    EXPECT_EQ(CurrencyController::getCoins(), 0);
    EXPECT_EQ(tutorial->mState, TutorialState::DONE);
    EXPECT_EQ(Pref("HINT_RESET"), 1);
    driver->StepSeconds(0.6);
    EXPECT_EQ(tutorial->mState, TutorialState::RESET);
    // One of the two hints was used; the end of the step takes back the other.
    EXPECT_EQ(tutorial->tutorialHint, 0);

    // The next hint is paid for.
    SetCoins(100);
    // A paid hint costs 100 here, so the balance goes from 100 to exactly 0.
    EXPECT_TRUE(Hint());
    EXPECT_EQ(CurrencyController::getCoins(), 0);

    // Coming back to level 3 later offers no more free hints.
    EnterLevel();
    EXPECT_EQ(tutorial->mType, TutorialType::NONE);
    EXPECT_EQ(tutorial->tutorialHint, 0);
}

TEST_F(TutorialTest, TheFingerStepsRunOnLevelTwelveOnlyUntilFinished) {
    struct Case {
        int furthest;
        int finished;
        TutorialType step;
    };
    for (const Case& c : {Case{12, 0, TutorialType::FINGER_BTN}, Case{12, 1, TutorialType::NONE},
                          Case{13, 0, TutorialType::NONE}}) {
        // The trace reads 120, 121 or 130 for the three cases.
        SCOPED_TRACE(c.furthest * 10 + c.finished);
        // This key decides whether the step runs; MaxLevel22 is 1 in all three cases, so it cannot
        // be what tells them apart.
        engine::Prefs().SetInt("MaxLevel33", c.furthest);
        engine::Prefs().SetInt("MaxLevel22", 1);
        engine::Prefs().SetInt("CurrLevel22", 1);
        engine::Prefs().SetInt("FINGER_CLICK", c.finished);
        engine::Prefs().SetInt("WORD_2", 1);
        GameLevel twelve = *Session().curGameLevel;
        // Renumbers a copy, so the session's own level keeps its number.
        twelve.level = 12;
        // Counted before EnterGame(), which hands over one finger when the step starts.
        const int fingers =
            BackpackManager::Instance().GetItemNum(BackpackManager::ItemType::Finger);
        tutorial->EnterGame(twelve);
        EXPECT_EQ(tutorial->mType, c.step);
        EXPECT_EQ(TutorialManager::IsInHammertutorial(), c.step == TutorialType::FINGER_BTN);
        EXPECT_EQ(BackpackManager::Instance().GetItemNum(BackpackManager::ItemType::Finger),
                  fingers + (c.step == TutorialType::FINGER_BTN ? 1 : 0));
    }
    // Pressing the finger button turns the step into tapping a cell.
    engine::Prefs().SetInt("FINGER_CLICK", 0);
    GameLevel twelve = *Session().curGameLevel;
    twelve.level = 12;
    // The last case left 13 here, with which the finger step does not start.
    engine::Prefs().SetInt("MaxLevel33", 12);
    tutorial->EnterGame(twelve);
    TutorialManager::DealMessage(TutorialMessageType::CLICK_FINGRE_BUTTON);
    EXPECT_EQ(tutorial->mType, TutorialType::FINGER_CLICK);
    EXPECT_EQ(tutorial->mState, TutorialState::SHOWING);
    Waiting();
    TutorialManager::DealMessage(TutorialMessageType::CLICK_FINGRE_CELL);
    driver->StepSeconds(0.6);
    EXPECT_EQ(Pref("FINGER_CLICK"), 1);
    EXPECT_FALSE(TutorialManager::IsInHammertutorial());
}
