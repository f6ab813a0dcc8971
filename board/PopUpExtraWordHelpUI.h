// The extra-word help page, opened from the extra-word popup.
//
//   UIManager::instance->Show("PopUpExtraWordHelpUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "screens/BaseUI.h"

class PopUpExtraWordHelpUI : public BaseUI {
public:
    PopUpExtraWordHelpUI() { m_hideDeactivatesRoot = true; }

    static std::vector<std::string> Handlers() { return {"OnClose", "OnBack"}; }
    static std::vector<std::string> Required() { return {}; }

    void OnButton(const std::string& handler) override;
};
