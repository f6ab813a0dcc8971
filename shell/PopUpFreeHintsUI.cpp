#include "shell/PopUpFreeHintsUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/CurrencyController.h"

void PopUpFreeHintsUI::Show() {
    engine::Object* body = GetObject().Find("Panel/Body");
    if (auto* text = body != nullptr ? body->GetComponent<engine::Text>() : nullptr) {
        text->SetText(LocalizedLanguage::Format(
            LocalizedLanguage::Instance().GetLocalStr("turn_on_notifications_hint"),
            std::to_string(CurrencyController::getCoinsByNotification())));
    }
    BaseUI::Show();
}
