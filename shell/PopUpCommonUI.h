// The general message popup: one text and an OK button. Layout and registration
// only: pops in and out by the base contract and switches its object off once
// popped out; its close button hides it. What its other buttons do is not built
// yet.
//
//   UIManager::instance->Show("PopUpCommonUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include "screens/BaseUI.h"

class PopUpCommonUI : public BaseUI {
public:
    PopUpCommonUI() { m_hideDeactivatesRoot = true; }
};
