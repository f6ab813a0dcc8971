// The daily reward popup: seven day tiles and the claim button. Layout and
// registration only: pops in and out by the base contract and switches its
// object off once popped out; its close button hides it. What its other buttons
// do is not built yet.
//
//   UIManager::instance->Show("PopUpDailyRewardUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include "shell/BaseUI.h"

class PopUpDailyRewardUI : public BaseUI {
public:
    PopUpDailyRewardUI() { m_hideDeactivatesRoot = true; }
};
