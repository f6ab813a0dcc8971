/*
 * Starts the current level as a normal, non-daily one when play is pressed and passes other
 * handlers to the base.
 */
#include "shell/MainUI.h"

#include "puzzle/GameLevelController.h"
#include "shell/UIManager.h"

void MainUI::OnButton(const std::string& handler) {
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
