#include "shell/PopUpHelpUI.h"

#include "engine/ui/Audio.h"
#include "puzzle/GameLevelController.h"

void PopUpHelpUI::OnButton(const std::string& handler) {
    if (handler == "OnPlay") {
        OnPlay();
        return;
    }
    BaseUI::OnButton(handler);
}

void PopUpHelpUI::OnBack() {
    engine::Audio::Get().PlaySound(engine::Audio::kButtonSound);
    OnPlay();
}

void PopUpHelpUI::OnPlay() {
    GameLevelController::Instance().StartNextLevel();
    Hide();
}
