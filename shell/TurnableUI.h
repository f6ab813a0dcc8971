// The spin wheel screen: the wheel, its pointer, the spin button and the coin
// and gold-flower counters. Shown by switching its object on above the other
// screens (the wheel's counters then receive coin and flower flights),
// hidden by switching it off. Its back button and the Back key return to
// where the player came from: the main screen, or the current level on the
// play screen. The spin button is enabled only when a spin is affordable and
// no wait runs. The wheel's slots and the spin itself are not built yet.
//
//   UIManager::instance->IsMainUIShow = true;   // opened from the main screen
//   UIManager::instance->Show("TurnableUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/StaticRef.h"
#include "screens/BaseUI.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

class TurnableUI : public FullScreenUI {
public:
    // Gold flowers a spin costs.
    static constexpr int GoldKeyNeedForTurn = 10;
    // When the next spin becomes possible; set from the prize draw's wait.
    struct EndTimeField {
        engine::WallTime value{};
    };
    inline static constexpr engine::StaticRef<EndTimeField> EndTime{};

    // The last countdown text.
    std::string result;

    void Show() override;
    // Back to the main screen when the wheel was opened there, else the
    // current level (re-initialised) on the play screen.
    void Hide() override;
    void OnButton(const std::string& handler) override;
    // The Back key: the back button's sound, then as the back button.
    void OnBack() override;
    void OnPressBack();
    // Counters and title as the wallet and language stand now.
    void InitUIShow();
    // The spin button's look and state: waiting while a countdown runs,
    // else enabled with at least GoldKeyNeedForTurn gold flowers.
    void RefrshBtnSpr();

    // "" when the wheel can be spun now, else the wait as "hh:mm:ss" (the
    // hours of the day part, 0-23). Stored in result.
    std::string LotteryCountdown();
    static std::string CountdownText(engine::WallTime endTime, engine::WallTime now);

    static std::vector<std::string> Handlers() { return {"OnClose", "OnPressBack"}; }
    static std::vector<std::string> Required() {
        return {"Title",       "SpinBtn",         "Coins/Icon",
                "Coins/Value", "GoldFlower/Icon", "GoldFlower/Value"};
    }

protected:
    void Awake() override;

private:
    std::string m_enabledSpr = "button_green";
    std::string m_disabledSpr = "button_grey";
    engine::Button* m_spinBtn = nullptr;
    engine::Image* m_spinImage = nullptr;
    engine::Text* m_title = nullptr;
    engine::Text* m_coinsText = nullptr;
    engine::Text* m_flowerText = nullptr;
    engine::Object* m_coinsIcon = nullptr;
    engine::Object* m_flowerIcon = nullptr;
    engine::Animator* m_coinsTextAni = nullptr;
    engine::Animator* m_flowerTextAni = nullptr;
};
