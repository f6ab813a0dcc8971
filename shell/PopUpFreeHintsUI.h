// The one-time offer of coins for turning notifications on. Pops in and out
// by the base contract and switches its object off once popped out; its close
// button hides it. On show its text names the coins offered. What its other
// buttons do is not built yet.
//
//   UIManager::instance->Show("PopUpFreeHintsUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include "shell/BaseUI.h"

class PopUpFreeHintsUI : public BaseUI {
public:
    PopUpFreeHintsUI() { m_hideDeactivatesRoot = true; }

    void Show() override;
};
