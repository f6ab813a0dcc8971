#include "shell/PopUpHelpUI.h"

#include "art/GameSounds.h"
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
    engine::Audio::Get().PlaySound(GameSounds::kButton);
    OnPlay();
}

void PopUpHelpUI::OnPlay() {
    GameLevelController::Instance().StartNextLevel();
    Hide();
}
