// Rules of the board set by the configuration at start-up and followed by the
// play screen.
//
//   BoardRules::CellNeedDisplear = prefs.GetInt(JsonManager::Pref_CellDisappear, 1) == 1;
//
// Main thread only.
#pragma once

#include "engine/core/StaticRef.h"

struct BoardRules {
    // A letter cell that belongs to no line left open disappears once its
    // last line is found; when off, solved letters stay on the board.
    struct CellNeedDisplearField {
        bool value = true;
    };
    inline static constexpr engine::StaticRef<CellNeedDisplearField> CellNeedDisplear{};
};
