#include "shell/PopUpFreeHintsUI.h"

#include "engine/ui/Audio.h"
#include "puzzle/GameLevelController.h"

void PopUpFreeHintsUI::OnButton(const std::string& handler) {
    // The offer stands between two levels: every way out leads on.
    if (handler == "OnNo" || handler == "OnClose") {
        Decline();
        return;
    }
    BaseUI::OnButton(handler);
}

void PopUpFreeHintsUI::OnBack() {
    engine::Audio::Get().PlaySound(engine::Audio::kButtonSound);
    Decline();
}

void PopUpFreeHintsUI::Decline() {
    GameLevelController::Instance().StartNextLevel();
    Hide();
}
