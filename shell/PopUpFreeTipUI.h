// The free-tip offer, shown when the coins do not cover a hint: its receive
// button starts the shop slot's rewarded video and closes it; its close
// button or the Back key only closes it. Switches its object off once popped
// out.
//
//   UIManager::instance->Show("PopUpFreeTipUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "screens/BaseUI.h"

class PopUpFreeTipUI : public BaseUI {
public:
    PopUpFreeTipUI() { m_hideDeactivatesRoot = true; }

    void OnButton(const std::string& handler) override;

    static std::vector<std::string> Handlers() { return {"OnClose", "OnReceive"}; }
};
