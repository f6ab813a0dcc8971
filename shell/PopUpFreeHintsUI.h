// The one-time offer of coins for turning notifications on, shown after the
// level-pass popup of level 7. Pops in and out by the base contract and
// switches its object off once popped out. Declining it (its no and close
// buttons, or the Back key) goes on to the next level. On show its text names the coins
// offered. Accepting it is not built yet: the desktop has no notification switch to turn on.
//
//   UIManager::instance->Show("PopUpFreeHintsUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "screens/BaseUI.h"

class PopUpFreeHintsUI : public BaseUI {
public:
    PopUpFreeHintsUI() { m_hideDeactivatesRoot = true; }

    void Show() override;
    void OnButton(const std::string& handler) override;
    void OnBack() override;

    static std::vector<std::string> Handlers() { return {"OnClose", "OnNo"}; }

private:
    void Decline();
};
