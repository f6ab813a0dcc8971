// The quit confirmation the main screen's Back key asks: yes quits the game,
// no (or Back again) closes it. Pops in and out by the base contract and
// switches its object off once popped out.
//
//   UIManager::instance->Show("QuitGameDialog");
//
// Its screen object owns it. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "screens/BaseUI.h"

class QuitGameDialog : public BaseUI {
public:
    QuitGameDialog() { m_hideDeactivatesRoot = true; }

    void OnButton(const std::string& handler) override;

    static std::vector<std::string> Handlers() { return {"OnClose", "OnYes", "OnNo"}; }
};
