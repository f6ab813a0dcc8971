// The spin-wheel cool-down popup with its countdown text. Layout and
// registration only: pops in and out by the base contract and switches its
// object off once popped out; its close button hides it. What its other buttons
// do is not built yet.
//
//   UIManager::instance->Show("PopUpTurnCountDownUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include "screens/BaseUI.h"

class PopUpTurnCountDownUI : public BaseUI {
public:
    PopUpTurnCountDownUI() { m_hideDeactivatesRoot = true; }
};
