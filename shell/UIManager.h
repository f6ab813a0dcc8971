// The screen manager. Only the settings and class-wide values that the level
// session and the board read exist so far; the registry of screens, the
// main-thread action queue and the pause and quit handling come with the
// screen layer.
//
//   if (UIManager::instance) owner = &UIManager::instance->GetObject();
//   UIManager::IsPlay = true;
//
// Registers itself as UIManager::instance when created. Main thread only.
#pragma once

#include "engine/core/ClassInstance.h"
#include "engine/core/Component.h"

class UIManager : public engine::Component, public engine::ClassInstance<UIManager> {
public:
    UIManager() { RegisterInstance(this); }

    // True while a level is being played.
    inline static bool IsPlay = false;
    // Development switch: a wrong word solves a line (see CheckAnswer).
    inline static bool autoAnswer = false;
    // Consecutive misses after which the hint line is shown.
    inline static int Wrong_Num = 4;
};
