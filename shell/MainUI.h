// The home screen of a returning player: counters, the play and daily-puzzle
// stones, the spin-wheel, settings and language buttons. Layout and
// registration only: shown by switching its object on above the other screens,
// hidden by switching it off. What its other buttons do is not built yet.
//
//   UIManager::instance->Show("MainUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include "shell/BaseUI.h"

class MainUI : public FullScreenUI {
public:
};
