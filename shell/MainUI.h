// The home screen of a returning player: counters, the play and daily-puzzle
// stones, the spin-wheel, settings and language buttons. Shown by switching
// its object on above the other screens, hidden by switching it off. Its play
// button starts the current level and its spin-wheel button opens the wheel,
// which comes back here; the Back key asks whether to quit. Its counters show
// the wallet and follow its changes while the screen exists, and it lends them
// to the coin flights when it shows. Its other buttons and its entrance and
// exit animations are not built yet.
//
//   UIManager::instance->Show("MainUI");
//
// Its screen object owns it; the counter parts are children found by name
// when it wakes. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "screens/BaseUI.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

class MainUI : public FullScreenUI {
public:
    engine::Text* TotalCoinsText = nullptr;
    engine::Text* TurnableText = nullptr;
    engine::Text* LanguageText = nullptr;
    // Where coin and flower flights land while this screen shows.
    engine::Object* CoinsIcon = nullptr;
    engine::Animator* CoinsTextAin = nullptr;
    engine::Object* GoldFlowerIcon = nullptr;
    engine::Animator* GoldFlowerTextAni = nullptr;

    void Show() override;
    void OnButton(const std::string& handler) override;
    void OnBack() override;
    void OnPressTurnableBtnEvent();

    void RefreshCoinsText(int count);
    void RefreshTurnableText(int count);
    // The short label of the level language ("En", "Fr", ...).
    void UpdateLanguageIcon();

    static std::vector<std::string> Handlers() {
        return {"OnClose", "OnPlay", "OnPressTurnableBtnEvent"};
    }
    static std::vector<std::string> Required() {
        return {"LeftTop/Coins/Icon", "LeftTop/Coins/Value", "RightTop/GoldFlower/Icon",
                "RightTop/GoldFlower/Value", "Center/LanguageText"};
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SubscribeCounters();
};
