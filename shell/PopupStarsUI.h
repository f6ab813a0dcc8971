// The rating popup: a row of stars with a pointing hand, OK and Later. All
// stars lit goes straight to the store page; fewer opens a feedback field
// and makes the panel taller. OK opens the store page; OK and Later go on to
// the next level when a level is being played. Pops in and out by the base
// contract and switches its object off once popped out. The feedback field
// shows its prompt only: the engine has no text-entry widget, and what a
// player wrote would not be sent anywhere.
//
//   UIManager::instance->Show("PopupStarsUI");
//
// Its screen object owns it and the stars. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "screens/BaseUI.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class StarsItem;

class PopupStarsUI : public BaseUI {
public:
    static constexpr float DefasultBgHeight = 625.0f;
    static constexpr float ChangeBGHeight = 770.0f;
    static constexpr int kStars = 5;

    PopupStarsUI() { m_hideDeactivatesRoot = true; }

    std::vector<StarsItem*> listStarts;
    engine::Object* HandObj = nullptr;
    engine::Object* InputObj = nullptr;
    std::string InputValue;
    engine::Text* InputText = nullptr;
    engine::Object* BG = nullptr;

    void Show() override;
    void OnButton(const std::string& handler) override;
    void OnBack() override;
    // Star k, counted from 1, was tapped.
    void OnPressStar(int k);
    void OnPressOk();
    void OnPressLater();

    static std::vector<std::string> Handlers() { return {"OnClose", "OnPressOk", "OnPressLater"}; }
    static std::vector<std::string> Required() {
        return {"Panel/Stars/Star0", "Panel/Stars/Star4", "Panel/Hand", "Panel/Input/InputText"};
    }

protected:
    void Awake() override;

private:
    void SetHeight(float height);
    void ShowFeedback(bool shown);
};
