/*
 * Picks the lesson for a level entry from the furthest unlocked level and the step flags in the
 * preference store. FinishStep sets the flags that LessonFor later reads through IsStepFinished,
 * and both find them through StepKey. The button rules depend only on the values passed in, while
 * the gift keeps a flag of its own.
 */
#include "puzzle/TutorialRules.h"

#include <algorithm>

#include "engine/io/Prefs.h"
#include "puzzle/BackpackManager.h"

// These names are stored keys: after renaming one, a step already finished would count as
// unfinished.
const char* TutorialRules::StepKey(TutorialType type) {
    switch (type) {
        case TutorialType::WORD_0:
            return "WORD_0";
        case TutorialType::WORD_1:
            return "WORD_1";
        case TutorialType::WORD_2:
            return "WORD_2";
        case TutorialType::HINT_RESET:
            return "HINT_RESET";
        case TutorialType::FINGER_CLICK:
            return "FINGER_CLICK";
        case TutorialType::NONE:
        case TutorialType::FINGER_BTN:
            break;
    }
    return nullptr;
}

bool TutorialRules::IsStepFinished(TutorialType type) {
    const char* key = StepKey(type);
    return key != nullptr && engine::Prefs().GetInt(key, 0) != 0;
}

void TutorialRules::FinishStep(TutorialType type) {
    if (const char* key = StepKey(type)) {
        engine::Prefs().SetInt(key, 1);
        engine::Prefs().Save();
    }
}

// Takes the highest of the stored values, so 4 under one key and 12 under another give 12; with
// none stored it is 0.
std::int32_t TutorialRules::FurthestLevel() {
    std::int32_t furthest = 0;
    for (const char* key : {"MaxLevel11", "MaxLevel22", "MaxLevel33", "MaxLevel44", "MaxLevel55",
                            "MaxLevel66", "MaxLevel77"}) {
        furthest = std::max(furthest, engine::Prefs().GetInt(key, 0));
    }
    return furthest;
}

// Levels are matched exactly, so a furthest level of 5 offers nothing even if earlier steps are
// unfinished. The idle pointer has no step to finish and returns on each entry while the furthest
// level is 2.
TutorialLesson TutorialRules::LessonFor(std::int32_t furthest, std::int32_t level) {
    if (furthest == 1 && !IsStepFinished(TutorialType::WORD_2)) {
        return TutorialLesson::FIRST_WORDS;
    }
    if (furthest == 2) {
        return TutorialLesson::IDLE_POINTER;
    }
    if (furthest == kLevelHintTutorial && !IsStepFinished(TutorialType::HINT_RESET)) {
        return TutorialLesson::FREE_HINTS;
    }
    // This lesson also needs the entered level to match: replaying level 3 with furthest level 12
    // gives NONE.
    if (furthest == kLevelFingerTutorial && level == kLevelFingerTutorial &&
        !IsStepFinished(TutorialType::FINGER_CLICK)) {
        return TutorialLesson::GOLDEN_FINGER;
    }
    return TutorialLesson::NONE;
}

bool TutorialRules::ShowsFingerButton(std::int32_t furthest) {
    return furthest >= kLevelFingerTutorial;
}

bool TutorialRules::ShowsHintButton(TutorialLesson lesson) {
    return lesson != TutorialLesson::FIRST_WORDS && lesson != TutorialLesson::IDLE_POINTER;
}

bool TutorialRules::GiveLessonFinger() {
    BackpackManager& backpack = BackpackManager::Instance();
    if (engine::Prefs().GetInt(kFingerGiftKey, 0) == 0) {
        // The flag goes into the store with the finger: one save commits both.
        engine::Prefs().SetInt(kFingerGiftKey, 1);
        backpack.AddItem(BackpackManager::ItemType::Finger, 1);
        return true;
    }
    // The gift came on an earlier entry; without a finger the lesson has
    // nothing to teach with and would lock the wheel for good.
    return backpack.GetItemNum(BackpackManager::ItemType::Finger) > 0;
}
