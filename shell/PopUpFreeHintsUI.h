// The one-time offer of coins for turning notifications on, shown after the
// level-pass popup of level 8. On show its text names the coins offered. Yes
// switches notifications on and pays once they report on (at once when they
// already are); no, close and the Back key switch them on too but pay
// nothing. Every way out goes on to the next level, and closing reports
// whether notifications ended up on. Switches its object off once popped out.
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
    static constexpr int kCoinIcons = 5;
    static constexpr float kCoinFlightSeconds = 0.8f;

    PopUpFreeHintsUI() { m_hideDeactivatesRoot = true; }

    void Show() override;
    void Hide() override;
    void OnButton(const std::string& handler) override;
    void OnBack() override;

    bool Waiting() const { return m_waiting; }

    static std::vector<std::string> Handlers() { return {"OnClose", "OnNo", "OnYes"}; }

protected:
    void Update(float deltaTime) override;

private:
    void Yes();
    void Decline();
    void PayAndGoOn();

    int m_coins = 0;
    bool m_waiting = false;
    bool m_done = false;
};
