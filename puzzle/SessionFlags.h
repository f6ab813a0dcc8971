// Switches the level session keeps for the screens: whether a level is in
// play, and the development switch that lets a wrong word solve a line. The
// screen manager shows them under its own names (UIManager::IsPlay, ...).
//
//   SessionFlags::IsPlay = true;                  // a level has started
//
// Main thread only.
#pragma once

struct SessionFlags {
    // True while a level is being played.
    inline static bool IsPlay = false;
    // Development switch: a wrong word solves a line (see CheckAnswer).
    inline static bool autoAnswer = false;
    // Consecutive misses after which the hint line is shown.
    static constexpr int kWrongNum = 4;
};
