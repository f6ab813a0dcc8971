// The tutorial of the first levels. Only the class-wide entries that the
// level session, the board and the wheel use exist so far: with no tutorial
// registered a message goes nowhere and no step is running.
//
//   TutorialManager::DealMessage(TutorialMessageType::FINISH_A_WORD);
//
// Main thread only.
#pragma once

#include "engine/core/ClassInstance.h"
#include "engine/core/Component.h"

enum class TutorialMessageType {
    FINISH_A_WORD,
    USE_TUTORIAL_HINT,
    CLICK_SHUFFLE_BUTTON,
    CLICK_FINGRE_BUTTON,
    CLICK_FINGRE_CELL,
};

class TutorialManager : public engine::Component, public engine::ClassInstance<TutorialManager> {
public:
    TutorialManager() { RegisterInstance(this); }

    // Forwards to the registered tutorial, if any.
    static void DealMessage(TutorialMessageType type);
    // True while a registered tutorial runs its golden-finger step.
    static bool IsInHammertutorial() { return false; }

private:
    void OnMessage(TutorialMessageType type);
};
