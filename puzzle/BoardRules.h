// Rules of the board set by the configuration at start-up and followed by the
// play screen.
//
//   BoardRules::CellNeedDisplear = prefs.GetInt(JsonManager::Pref_CellDisappear, 1) == 1;
//
// Main thread only.
#pragma once

struct BoardRules {
    // A letter cell that belongs to no line left open disappears once its
    // last line is found; when off, solved letters stay on the board.
    inline static bool CellNeedDisplear = true;
};
