#include "shell/MainUI.h"

#include "puzzle/GameLevelController.h"
#include "screens/UIManager.h"

void MainUI::OnButton(const std::string& handler) {
    if (handler == "OnPressTurnableBtnEvent") {
        OnPressTurnableBtnEvent();
        return;
    }
    if (handler != "OnPlay") {
        BaseUI::OnButton(handler);
        return;
    }
    GameLevelController& session = GameLevelController::Instance();
    session.mIsDaily = false;
    session.InitLevel();
    Hide();
    UIManager::instance->Show(UIManager::PlayUIName);
}

void MainUI::OnBack() {
    UIManager::instance->Show(UIManager::QuitGameDialogName);
}

void MainUI::OnPressTurnableBtnEvent() {
    Hide();
    // Closing the wheel comes back here.
    UIManager::instance->IsMainUIShow = true;
    UIManager::instance->Show(UIManager::TurnableUIName);
}
