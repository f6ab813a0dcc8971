// The spin wheel's prize popup: the won entry's picture and text, and the
// receive button that pays it (coins through a coin flight, golden fingers
// into the backpack, a hint discount started) and then hands over to the
// wheel's countdown step. The Back key receives too, so a prize is never
// lost by closing.
//
//   UIManager::instance->Show("PopUpTurnResultUI");   // after the wheel stopped
//
// Its screen object owns it; the wheel is looked up on every show. Main
// thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "screens/BaseUI.h"
#include "services/TurnableConfig.h"

namespace engine {
class ClipPlayer;
class Image;
class Text;
}  // namespace engine

class TurnableUI;

class PopUpTurnResultUI : public BaseUI {
public:
    static constexpr float kCloseDelay = 1.2f;
    static constexpr float kCoinFlightSeconds = 0.8f;
    static constexpr int kCoinIcons = 5;

    PopUpTurnResultUI() { m_hideDeactivatesRoot = true; }

    TurnableUI* turnableUI = nullptr;
    std::optional<TurnableItemStruct> item;
    engine::Image* image = nullptr;
    engine::Text* desc = nullptr;
    engine::ClipPlayer* rewardAni = nullptr;

    void Show() override;
    void OnButton(const std::string& handler) override;
    void OnBack() override { OnPressReceive(); }
    void OnPressReceive();

    static std::vector<std::string> Handlers() { return {"OnClose", "OnPressReceive"}; }
    static std::vector<std::string> Required() {
        return {"Panel/Icon", "Panel/NumText", "Panel/ClaimBtn"};
    }

protected:
    void Awake() override;

private:
    // Closes after the reward animation has played.
    void PlayRewardAndClose();

    bool m_received = false;
};
