// The home screen of a returning player: counters, the play and daily-puzzle
// stones, the spin-wheel, settings and language buttons. Shown by switching
// its object on above the other screens, hidden by switching it off. Its play
// button starts the current level and its spin-wheel button opens the wheel,
// which comes back here; the Back key asks whether to quit. Its other buttons
// and its entrance and exit animations are not built yet.
//
//   UIManager::instance->Show("MainUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "screens/BaseUI.h"

class MainUI : public FullScreenUI {
public:
    void OnButton(const std::string& handler) override;
    void OnBack() override;
    void OnPressTurnableBtnEvent();

    static std::vector<std::string> Handlers() {
        return {"OnClose", "OnPlay", "OnPressTurnableBtnEvent"};
    }
};
