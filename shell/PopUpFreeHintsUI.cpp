/*
 * Runs one offer from opening to the next level. Pressing yes either pays at once or requests
 * notifications and leaves the payment to Update, which looks at their state on each call. Paying
 * and declining both set m_done first, so later presses are ignored until Show clears it for a new
 * opening. Both then start the next level and hide, and hiding sends the report.
 */
#include "shell/PopUpFreeHintsUI.h"

#include "art/GameSounds.h"
#include "engine/core/Object.h"
#include "engine/io/TextFormat.h"
#include "engine/ui/Audio.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/GameLevelController.h"
#include "screens/CoinsAniManager.h"
#include "services/LogHelper.h"
#include "services/NotificationManager.h"

void PopUpFreeHintsUI::Show() {
    m_coins = CurrencyController::getCoinsByNotification();
    m_waiting = false;
    m_done = false;
    engine::Object* body = GetObject().Find("Panel/Body");
    if (auto* text = body != nullptr ? body->GetComponent<engine::Text>() : nullptr) {
        text->SetText(engine::FormatText(
            LocalizedLanguage::Instance().GetLocalStr("turn_on_notifications_hint"),
            {std::to_string(m_coins)}));
    }
    BaseUI::Show();
}

// The state is read as the popup closes: after a decline the event carries what GetEnable returns
// right after SetEnable(true).
void PopUpFreeHintsUI::Hide() {
    BaseUI::Hide();
    const bool on = NotificationManager::Instance().GetEnable();
    LogHelper::LogFabricEvent(LogHelper::EVENT_TURNON_IOS_NOTIFICATION,
                              LogHelper::EVENT_TURNON_IOS_NOTIFICATION,
                              on ? LogHelper::TURNON_IOS_NOTIFICATION_SUCCESS
                                 : LogHelper::TURNON_IOS_NOTIFICATION_FAILED);
}

void PopUpFreeHintsUI::OnButton(const std::string& handler) {
    if (m_done) {
        return;  // already on its way to the next level
    }
    if (handler == "OnYes") {
        Yes();
        return;
    }
    // The offer stands between two levels: every way out leads on.
    if (handler == "OnNo" || handler == "OnClose") {
        Decline();
        return;
    }
    BaseUI::OnButton(handler);
}

void PopUpFreeHintsUI::OnBack() {
    if (m_done) {
        return;
    }
    engine::Audio::Get().PlaySound(GameSounds::kButton);
    Decline();
}

void PopUpFreeHintsUI::Yes() {
    NotificationManager& notifications = NotificationManager::Instance();
    // The call that requests notifications doesn't pay, however quickly they come on; m_waiting
    // hands that to Update.
    if (!notifications.GetEnable()) {
        notifications.SetEnable(true);
        notifications.Inited = true;
        m_waiting = true;
        return;
    }
    // With a request pending, Update makes the payment, so a second yes adds nothing here.
    if (!m_waiting) {
        PayAndGoOn();
    }
}

void PopUpFreeHintsUI::Update(float /*deltaTime*/) {
    if (m_waiting && !m_done && NotificationManager::Instance().GetEnable()) {
        PayAndGoOn();
    }
}

void PopUpFreeHintsUI::PayAndGoOn() {
    m_done = true;
    m_waiting = false;
    // The amount goes either to the coin flight or straight to the balance, not to both.
    if (CoinsAniManager* flights = CoinsAniManager::Instance) {
        flights->PlayCoinsAni_Pos(&GetObject(), {0, 0, 0}, kCoinFlightSeconds, m_coins, kCoinIcons);
    } else {
        CurrencyController::increaseCoins(m_coins);
    }
    GameLevelController::Instance().StartNextLevel();
    Hide();
}

void PopUpFreeHintsUI::Decline() {
    m_done = true;
    // Drops a pending yes, so notifications coming on later pay nothing.
    m_waiting = false;
    NotificationManager::Instance().SetEnable(true);
    GameLevelController::Instance().StartNextLevel();
    Hide();
}
