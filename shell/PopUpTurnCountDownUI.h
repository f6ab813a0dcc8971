// The spin wheel's wait popup: tells the player that the next spin is on a
// timer and shows the time left. Claim (or Back) closes it, and its closing
// leaves the wheel (the wheel sets OnHideFinish when it opens the popup).
//
//   UIManager::instance->Show("PopUpTurnCountDownUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "screens/BaseUI.h"

namespace engine {
class Text;
}

class PopUpTurnCountDownUI : public BaseUI {
public:
    PopUpTurnCountDownUI() { m_hideDeactivatesRoot = true; }

    void Show() override;
    void OnButton(const std::string& handler) override;
    void OnBack() override { OnPressClaim(); }
    void OnPressClaim();

    static std::vector<std::string> Handlers() { return {"OnClose", "OnPressClaim"}; }
    static std::vector<std::string> Required() { return {"Panel/TimeText"}; }

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    engine::Text* m_timeText = nullptr;
};
