// The spin wheel screen: the wheel, its pointer and the spin button.
// Layout and registration only: Shown by switching its object on above the other screens, hidden by
// switching it off. What its other buttons do is not
// built yet.
//
//   UIManager::instance->Show("TurnableUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include "shell/BaseUI.h"

class TurnableUI : public FullScreenUI {
public:
};
