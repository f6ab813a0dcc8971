#include "shell/PopUpFreeHintsUI.h"

#include "art/GameSounds.h"
#include "engine/core/Object.h"
#include "engine/io/TextFormat.h"
#include "engine/ui/Audio.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/GameLevelController.h"

void PopUpFreeHintsUI::Show() {
    engine::Object* body = GetObject().Find("Panel/Body");
    if (auto* text = body != nullptr ? body->GetComponent<engine::Text>() : nullptr) {
        text->SetText(engine::FormatText(
            LocalizedLanguage::Instance().GetLocalStr("turn_on_notifications_hint"),
            {std::to_string(CurrencyController::getCoinsByNotification())}));
    }
    BaseUI::Show();
}

void PopUpFreeHintsUI::OnButton(const std::string& handler) {
    // The offer stands between two levels: every way out leads on.
    if (handler == "OnNo" || handler == "OnClose") {
        Decline();
        return;
    }
    BaseUI::OnButton(handler);
}

void PopUpFreeHintsUI::OnBack() {
    engine::Audio::Get().PlaySound(GameSounds::kButton);
    Decline();
}

void PopUpFreeHintsUI::Decline() {
    GameLevelController::Instance().StartNextLevel();
    Hide();
}
