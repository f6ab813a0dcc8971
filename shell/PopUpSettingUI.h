// The settings popup: music, sound, help, and either rating (opened from the
// main screen) or leaving the level for the main screen (opened during
// play). Pops in and out by the base contract and switches its object off
// once popped out; its close button and the Back key hide it. Music, sound,
// rating and help are not built yet.
//
//   UIManager::instance->Show("PopUpSettingUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "screens/BaseUI.h"

namespace engine {
class Object;
}

class PopUpSettingUI : public BaseUI {
public:
    PopUpSettingUI() { m_hideDeactivatesRoot = true; }

    engine::Object* RateBtn = nullptr;
    engine::Object* HomeBtn = nullptr;

    void Show() override;
    void OnButton(const std::string& handler) override;
    // Abandons the level on the play screen for the main screen.
    void OnPressHome();

    static std::vector<std::string> Handlers() { return {"OnClose", "OnPressHome"}; }
    static std::vector<std::string> Required() { return {"Panel/RateBtn", "Panel/HomeBtn"}; }

protected:
    void Awake() override;
};
