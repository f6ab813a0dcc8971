#include "shell/TurnableUI.h"

#include <chrono>
#include <cstdio>

#include "art/GameSounds.h"
#include "board/PlayUI.h"
#include "board/input/LineDrawer.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/MathHelper.h"
#include "screens/CoinsAniManager.h"
#include "screens/UIManager.h"

namespace {

template <class T>
T* ComponentAt(engine::Object& root, std::string_view path) {
    engine::Object* found = root.Find(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

void SetSwipeInput(bool on) {
    if (LineDrawer::instance != nullptr) {
        LineDrawer::instance->IsDrag = on;
    }
}

}  // namespace

void TurnableUI::Awake() {
    FullScreenUI::Awake();
    engine::Object& root = GetObject();
    m_spinBtn = ComponentAt<engine::Button>(root, "SpinBtn");
    m_spinImage = ComponentAt<engine::Image>(root, "SpinBtn");
    m_title = ComponentAt<engine::Text>(root, "Title");
    m_coinsText = ComponentAt<engine::Text>(root, "Coins/Value");
    m_flowerText = ComponentAt<engine::Text>(root, "GoldFlower/Value");
    m_coinsIcon = root.Find("Coins/Icon");
    m_flowerIcon = root.Find("GoldFlower/Icon");
    m_coinsTextAni = ComponentAt<engine::Animator>(root, "Coins/Value");
    m_flowerTextAni = ComponentAt<engine::Animator>(root, "GoldFlower/Value");
}

void TurnableUI::Show() {
    SetSwipeInput(false);
    FullScreenUI::Show();
    if (CoinsAniManager* flights = CoinsAniManager::Instance) {
        flights->CoinsIcon = m_coinsIcon;
        flights->CoinsTextAin = m_coinsTextAni;
        flights->GoldFlowerIcon = m_flowerIcon;
        flights->GoldFlowerTextAni = m_flowerTextAni;
    }
    InitUIShow();
    RefrshBtnSpr();
}

void TurnableUI::RefrshBtnSpr() {
    const int flowers =
        BackpackManager::Instance().GetItemNum(BackpackManager::ItemType::GoldFlower);
    const bool enabled = LotteryCountdown().empty() && flowers >= GoldKeyNeedForTurn;
    if (m_spinBtn != nullptr) {
        m_spinBtn->SetInteractable(enabled);
    }
    if (m_spinImage != nullptr) {
        m_spinImage->SetSprite(enabled ? m_enabledSpr : m_disabledSpr);
    }
}

void TurnableUI::InitUIShow() {
    if (m_flowerText != nullptr) {
        m_flowerText->SetText(std::to_string(
            BackpackManager::Instance().GetItemNum(BackpackManager::ItemType::GoldFlower)));
    }
    if (m_coinsText != nullptr) {
        m_coinsText->SetText(
            MathHelper::Get888Comma888FormatString(CurrencyController::getCoins()));
    }
    if (m_title != nullptr) {
        std::string title = LocalizedLanguage::Instance().GetLocalStr("turnable_desc");
        if (const std::size_t at = title.find("{0}"); at != std::string::npos) {
            title.replace(at, 3, std::to_string(GoldKeyNeedForTurn));
        }
        m_title->SetText(title);
    }
}

void TurnableUI::Hide() {
    SetSwipeInput(true);
    if (UIManager* screens = UIManager::instance) {
        if (screens->IsMainUIShow) {
            screens->Show(UIManager::MainUIName);
        } else {
            GameLevelController::Instance().InitLevel();
            screens->Show(UIManager::PlayUIName);
        }
    }
    FullScreenUI::Hide();
}

void TurnableUI::OnButton(const std::string& handler) {
    if (handler == "OnPressBack") {
        OnPressBack();
        return;
    }
    BaseUI::OnButton(handler);
}

void TurnableUI::OnBack() {
    engine::Audio::Get().PlaySound(GameSounds::kButton);
    OnPressBack();
}

void TurnableUI::OnPressBack() {
    Hide();
}

std::string TurnableUI::CountdownText(engine::WallTime endTime, engine::WallTime now) {
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(endTime - now).count();
    if (left <= 0) {
        return "";
    }
    const long long hours = (left / 3600) % 24;
    const long long minutes = (left / 60) % 60;
    const long long seconds = left % 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    return text;
}

std::string TurnableUI::LotteryCountdown() {
    result = CountdownText(EndTime, GetScene().GetClock().Now());
    return result;
}
