// The rewarded-video offer: its play button closes it and starts the video
// of the free-hint icon slot; its close button only closes it. Pops in and
// out by the base contract (the wheel takes no swipes while it is up) and
// switches its object off once popped out.
//
//   UIManager::instance->Show("PopUpAdsVideoUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "screens/BaseUI.h"

class PopUpAdsVideoUI : public BaseUI {
public:
    PopUpAdsVideoUI() { m_hideDeactivatesRoot = true; }

    void OnButton(const std::string& handler) override;

    static std::vector<std::string> Handlers() { return {"OnClose", "OnPlay"}; }
};
