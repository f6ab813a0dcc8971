// The settings popup: music and sound switches, and either rating (opened
// from the main screen) or leaving the level for the main screen or level
// select (opened during play). Pops in and out by the base contract and
// switches its object off once popped out; its close button and the Back key
// hide it.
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
    // The play report's level type of a level left through this popup.
    static constexpr int kLeftThroughMenu = 2;

    PopUpSettingUI() { m_hideDeactivatesRoot = true; }

    engine::Object* RateBtn = nullptr;
    engine::Object* HomeBtn = nullptr;
    engine::Object* LevelBtn = nullptr;
    engine::Object* Sound_DisabledIcon = nullptr;
    engine::Object* Music_DisabledIcon = nullptr;

    void Show() override;
    void Hide() override;
    void OnButton(const std::string& handler) override;

    void OnPressSound();
    void OnPressMusic();
    void OnPressRate();
    // Abandons the level on the play screen for the main screen.
    void OnPressHome();
    // Abandons the level on the play screen for level select.
    void OnPressLevel();

    static std::vector<std::string> Handlers() {
        return {"OnClose",     "OnPressSound", "OnPressMusic",
                "OnPressRate", "OnPressHome",  "OnPressLevel"};
    }
    static std::vector<std::string> Required() {
        return {"Panel/RateBtn", "Panel/HomeBtn", "Panel/LevelBtn",
                "Panel/SoundBtn/Sound_DisabledIcon", "Panel/MusicBtn/Music_DisabledIcon"};
    }

protected:
    void Awake() override;

private:
    void ShowMarks();
    void SendLeftLevelReport();
};
