// The help page shown after the level-pass popup on the first levels. Pops
// in and out by the base contract and switches its object off once popped
// out; its play button, and the Back key, go on to the next level.
//
//   UIManager::instance->Show("PopUpHelpUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "screens/BaseUI.h"

class PopUpHelpUI : public BaseUI {
public:
    PopUpHelpUI() { m_hideDeactivatesRoot = true; }

    void OnButton(const std::string& handler) override;
    // Closing alone would leave the finished board behind.
    void OnBack() override;

    static std::vector<std::string> Handlers() { return {"OnClose", "OnPlay"}; }

private:
    void OnPlay();
};
