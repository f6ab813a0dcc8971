// The level-pass popup: the level number, the gold-flower ring and the
// Go and Next buttons.
// Layout and registration only: Pops in and out by the base contract and switches its object off
// once popped out; its close button hides it. What its other buttons do is not built yet.
//
//   UIManager::instance->Show("PopupLevelPassUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include "shell/BaseUI.h"

class PopupLevelPassUI : public BaseUI {
public:
    PopupLevelPassUI() { m_hideDeactivatesRoot = true; }
};
