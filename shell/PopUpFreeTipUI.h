// The free-hint video offer. Layout and registration only: pops in and out by
// the base contract and switches its object off once popped out; its close
// button hides it. What its other buttons do is not built yet.
//
//   UIManager::instance->Show("PopUpFreeTipUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include "screens/BaseUI.h"

class PopUpFreeTipUI : public BaseUI {
public:
    PopUpFreeTipUI() { m_hideDeactivatesRoot = true; }
};
