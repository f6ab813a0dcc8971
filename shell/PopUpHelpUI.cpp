/*
 * Turns the play button into a start of the next level; other handlers go to the base.
 */
#include "shell/PopUpHelpUI.h"

#include "puzzle/GameLevelController.h"

void PopUpHelpUI::OnButton(const std::string& handler) {
    if (handler == "OnPlay") {
        GameLevelController::Instance().StartNextLevel();
        Hide();
        return;
    }
    BaseUI::OnButton(handler);
}
