// The language popup: one button per level language. Layout and registration
// only: pops in and out by the base contract and switches its object off once
// popped out; its close button hides it. What its other buttons do is not built
// yet.
//
//   UIManager::instance->Show("PopUpMainLanguageUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include "screens/BaseUI.h"

class PopUpMainLanguageUI : public BaseUI {
public:
    PopUpMainLanguageUI() { m_hideDeactivatesRoot = true; }
};
