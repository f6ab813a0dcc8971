// The rules of the first-level lessons, apart from the overlay that shows
// them: the messages the lessons listen to, the steps and their stored keys,
// which lesson a level entry offers, and the free finger of the golden-finger
// lesson. Finished steps are kept in the plain store under the step's name
// with the value 1.
//
//   const TutorialLesson lesson =
//       TutorialRules::LessonFor(TutorialRules::FurthestLevel(), level.level);
//   TutorialRules::FinishStep(TutorialType::HINT_RESET);
//
// Stateless; main thread only (the store is).
#pragma once

#include <cstdint>

enum class TutorialMessageType {
    FINISH_A_WORD,
    USE_TUTORIAL_HINT,
    CLICK_SHUFFLE_BUTTON,
    CLICK_FINGRE_BUTTON,
    CLICK_FINGRE_CELL,
};

enum class TutorialType { NONE, WORD_0, WORD_1, WORD_2, HINT_RESET, FINGER_BTN, FINGER_CLICK };

// What a level entry teaches: the first two words (then the idle pointer),
// the idle pointer alone, the hint button with free hints, or the golden finger.
enum class TutorialLesson { NONE, FIRST_WORDS, IDLE_POINTER, FREE_HINTS, GOLDEN_FINGER };

class TutorialRules {
public:
    static constexpr std::int32_t kLevelHintTutorial = 3;
    static constexpr std::int32_t kLevelFingerTutorial = 12;
    static constexpr std::int32_t kTutorialHints = 2;
    // Set once the finger lesson's free finger has been given: the gift
    // comes once, however often the lesson's level is entered.
    static constexpr const char* kFingerGiftKey = "FINGER_GIFT";

    // The key that marks a step as finished ("WORD_2", ...); null for the
    // steps that store nothing.
    static const char* StepKey(TutorialType type);
    static bool IsStepFinished(TutorialType type);
    // Stores the step's key and saves at once, so a finished lesson survives a crash.
    static void FinishStep(TutorialType type);

    // The furthest level unlocked in any language: lessons follow the
    // player, not the level being replayed.
    static std::int32_t FurthestLevel();
    // The lesson an entry into `level` offers, given the furthest level and
    // the steps already finished.
    static TutorialLesson LessonFor(std::int32_t furthest, std::int32_t level);
    // The golden-finger button is kept hidden until its lesson's level.
    static bool ShowsFingerButton(std::int32_t furthest);
    // The hint button is kept hidden while the word lessons run.
    static bool ShowsHintButton(TutorialLesson lesson);

    // Gives the golden-finger lesson its free finger, once; true when the
    // player holds a finger to learn with.
    static bool GiveLessonFinger();
};
