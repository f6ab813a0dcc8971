// Switches the level session keeps for the screens: whether a level is in
// play, and the development switch that lets a wrong word solve a line. The
// screen manager shows them under its own names (UIManager::IsPlay, ...).
//
//   SessionFlags::IsPlay = true;                  // a level has started
//
// Main thread only.
#pragma once

#include "engine/core/StaticRef.h"

struct SessionFlags {
    // True while a level is being played.
    struct IsPlayField {
        bool value = false;
    };
    inline static constexpr engine::StaticRef<IsPlayField> IsPlay{};
    // Development switch: a wrong word solves a line (see CheckAnswer).
    struct AutoAnswerField {
        bool value = false;
    };
    inline static constexpr engine::StaticRef<AutoAnswerField> autoAnswer{};
    // Consecutive misses after which the hint line is shown.
    static constexpr int kWrongNum = 4;
};
