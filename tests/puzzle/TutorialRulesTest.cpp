/*
 * Checks the tutorial decisions that rest on stored preferences: which lesson an entry offers,
 * which buttons show, whether a step is finished and when the free finger is given. FinishStep
 * writes the flags that LessonFor and IsStepFinished read back, so tests prepare state either
 * through it or by writing the same keys to engine::Prefs(). An in-memory store stands in for the
 * real one during each test.
 */
#include "puzzle/TutorialRules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/io/MemoryPrefStore.h"
#include "engine/io/Prefs.h"
#include "puzzle/BackpackManager.h"

namespace {

using Item = BackpackManager::ItemType;

class TutorialRulesTest : public ::testing::Test {
protected:
    static void Finish(std::initializer_list<TutorialType> steps) {
        for (TutorialType step : steps) {
            TutorialRules::FinishStep(step);
        }
    }

    engine::ScopedPrefStore m_store{std::make_unique<engine::MemoryPrefStore>()};
};

}  // namespace

TEST_F(TutorialRulesTest, EachEntryOffersTheLessonOfTheFurthestLevelUntilItsStepIsFinished) {
    struct Case {
        std::int32_t furthest;
        std::int32_t level;
        std::initializer_list<TutorialType> finished;
        TutorialLesson lesson;
        bool hintButton;
    };
    // The furthest level picks the lesson. The level being entered matters for the finger lesson:
    // furthest 12 with level 11 offers none, while furthest 3 with level 1 still offers the free
    // hints. FIRST_WORDS ends with WORD_2, so WORD_1 alone leaves it running.
    const Case cases[] = {
        {0, 1, {}, TutorialLesson::NONE, true},
        {1, 1, {}, TutorialLesson::FIRST_WORDS, false},
        {1, 1, {TutorialType::WORD_1}, TutorialLesson::FIRST_WORDS, false},
        {1, 1, {TutorialType::WORD_2}, TutorialLesson::NONE, true},
        {2, 2, {}, TutorialLesson::IDLE_POINTER, false},
        // The idle pointer has no stored end: it follows the furthest level only.
        {2, 1, {TutorialType::WORD_0, TutorialType::WORD_2}, TutorialLesson::IDLE_POINTER, false},
        {3, 3, {}, TutorialLesson::FREE_HINTS, true},
        // A replay of an earlier level still teaches the player's current lesson.
        {3, 1, {}, TutorialLesson::FREE_HINTS, true},
        {3, 3, {TutorialType::HINT_RESET}, TutorialLesson::NONE, true},
        {12, 12, {}, TutorialLesson::GOLDEN_FINGER, true},
        {12, 11, {}, TutorialLesson::NONE, true},
        {12, 12, {TutorialType::FINGER_CLICK}, TutorialLesson::NONE, true},
        {13, 12, {}, TutorialLesson::NONE, true},
    };
    for (const Case& c : cases) {
        // A store of its own for each case, in place until the loop body ends; otherwise a step
        // finished in one row would end the lesson in the rows after it.
        const engine::ScopedPrefStore store{std::make_unique<engine::MemoryPrefStore>()};
        Finish(c.finished);
        SCOPED_TRACE("furthest " + std::to_string(c.furthest) + ", level " +
                     std::to_string(c.level));
        const TutorialLesson lesson = TutorialRules::LessonFor(c.furthest, c.level);
        EXPECT_EQ(lesson, c.lesson);
        // The hint button depends on the lesson returned, not on the level: FIRST_WORDS and
        // IDLE_POINTER hide it, the others and NONE show it.
        EXPECT_EQ(TutorialRules::ShowsHintButton(lesson), c.hintButton);
    }
}

TEST_F(TutorialRulesTest, TheFingerButtonAppearsFromTheFingerLessonsLevelOn) {
    EXPECT_FALSE(TutorialRules::ShowsFingerButton(TutorialRules::kLevelFingerTutorial - 1));
    EXPECT_TRUE(TutorialRules::ShowsFingerButton(TutorialRules::kLevelFingerTutorial));
    EXPECT_TRUE(TutorialRules::ShowsFingerButton(TutorialRules::kLevelFingerTutorial + 30));
}

TEST_F(TutorialRulesTest, FinishedStepsAreStoredUnderTheirNamesAndTheButtonStepStoresNothing) {
    struct Case {
        TutorialType step;
        const char* key;
    };
    for (const Case& c :
         {Case{TutorialType::WORD_0, "WORD_0"}, Case{TutorialType::WORD_1, "WORD_1"},
          Case{TutorialType::WORD_2, "WORD_2"}, Case{TutorialType::HINT_RESET, "HINT_RESET"},
          Case{TutorialType::FINGER_CLICK, "FINGER_CLICK"}, Case{TutorialType::FINGER_BTN, nullptr},
          Case{TutorialType::NONE, nullptr}}) {
        EXPECT_FALSE(TutorialRules::IsStepFinished(c.step));
        TutorialRules::FinishStep(c.step);
        // A step without a key has nowhere to be recorded, so it still counts as unfinished right
        // after FinishStep.
        if (c.key == nullptr) {
            EXPECT_EQ(TutorialRules::StepKey(c.step), nullptr);
            EXPECT_FALSE(TutorialRules::IsStepFinished(c.step));
            continue;
        }
        EXPECT_STREQ(TutorialRules::StepKey(c.step), c.key);
        EXPECT_EQ(engine::Prefs().GetInt(c.key, 0), 1);
        EXPECT_TRUE(TutorialRules::IsStepFinished(c.step));
    }
    // A key stored as 0 is a step still needed.
    engine::Prefs().SetInt("WORD_2", 0);
    EXPECT_FALSE(TutorialRules::IsStepFinished(TutorialType::WORD_2));
}

TEST_F(TutorialRulesTest, TheFurthestLevelIsTheHighestOfEveryLanguage) {
    EXPECT_EQ(TutorialRules::FurthestLevel(), 0);
    engine::Prefs().SetInt("MaxLevel22", 4);
    // The highest value is written second of three, so taking the first or the last entry would
    // not give 9.
    engine::Prefs().SetInt("MaxLevel77", 9);
    engine::Prefs().SetInt("MaxLevel11", 2);
    EXPECT_EQ(TutorialRules::FurthestLevel(), 9);
}

TEST_F(TutorialRulesTest, TheLessonFingerIsGivenOnceAndTheLessonNeedsAFingerHeld) {
    BackpackManager& backpack = BackpackManager::Instance();
    // The backpack is a shared instance, so the checks count from what it holds now instead of
    // assuming zero.
    const int before = backpack.GetItemNum(Item::Finger);
    EXPECT_TRUE(TutorialRules::GiveLessonFinger());
    EXPECT_EQ(backpack.GetItemNum(Item::Finger), before + 1);

    // The second call adds nothing, yet returns true because a finger is still held.
    EXPECT_TRUE(TutorialRules::GiveLessonFinger());
    EXPECT_EQ(backpack.GetItemNum(Item::Finger), before + 1);

    backpack.ConsumeItem(Item::Finger, backpack.GetItemNum(Item::Finger));
    // The gift is remembered even after the finger is spent: no second one is given, and the
    // lesson cannot run without one.
    EXPECT_FALSE(TutorialRules::GiveLessonFinger());
    EXPECT_EQ(backpack.GetItemNum(Item::Finger), 0);
}
