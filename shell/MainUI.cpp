#include "shell/MainUI.h"

#include <cctype>

#include "engine/core/Object.h"
#include "engine/core/ObserverList.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "puzzle/MathHelper.h"
#include "screens/CoinsAniManager.h"
#include "screens/UIManager.h"

namespace {

template <class T>
T* ComponentAt(engine::Object& root, std::string_view path) {
    engine::Object* found = root.Find(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

engine::ObserverKey CounterKey(const MainUI* screen, std::uint64_t slot) {
    return engine::ObserverKey::Of(screen, slot);
}

}  // namespace

void MainUI::Awake() {
    FullScreenUI::Awake();
    engine::Object& root = GetObject();
    TotalCoinsText = ComponentAt<engine::Text>(root, "LeftTop/Coins/Value");
    TurnableText = ComponentAt<engine::Text>(root, "RightTop/GoldFlower/Value");
    LanguageText = ComponentAt<engine::Text>(root, "Center/LanguageText");
    CoinsIcon = root.Find("LeftTop/Coins/Icon");
    CoinsTextAin = ComponentAt<engine::Animator>(root, "LeftTop/Coins/Value");
    GoldFlowerIcon = root.Find("RightTop/GoldFlower/Icon");
    GoldFlowerTextAni = ComponentAt<engine::Animator>(root, "RightTop/GoldFlower/Value");
}

void MainUI::Show() {
    FullScreenUI::Show();
    UpdateLanguageIcon();
    if (CoinsAniManager* flights = CoinsAniManager::Instance) {
        flights->CoinsIcon = CoinsIcon;
        flights->CoinsTextAin = CoinsTextAin;
        flights->GoldFlowerIcon = GoldFlowerIcon;
        flights->GoldFlowerTextAni = GoldFlowerTextAni;
    }
    RefreshCoinsText(CurrencyController::getCoins());
    SubscribeCounters();
    RefreshTurnableText(
        BackpackManager::Instance().GetItemNum(BackpackManager::ItemType::GoldFlower));
}

void MainUI::SubscribeCounters() {
    BackpackManager& backpack = BackpackManager::Instance();
    const engine::ObserverKey flowers = CounterKey(this, 1);
    const engine::ObserverKey coins = CounterKey(this, 2);
    backpack.OnGoldFlowerValueChanged.Remove(flowers);
    backpack.OnGoldFlowerValueChanged.Add(flowers,
                                          [this](std::int32_t n) { RefreshTurnableText(n); });
    backpack.OnCoinValueChanged.Remove(coins);
    backpack.OnCoinValueChanged.Add(coins, [this](std::int32_t n) { RefreshCoinsText(n); });
}

void MainUI::OnDestroy() {
    BackpackManager& backpack = BackpackManager::Instance();
    backpack.OnGoldFlowerValueChanged.Remove(CounterKey(this, 1));
    backpack.OnCoinValueChanged.Remove(CounterKey(this, 2));
}

void MainUI::RefreshCoinsText(int count) {
    if (TotalCoinsText != nullptr) {
        TotalCoinsText->SetText(MathHelper::Get888Comma888FormatString(count));
    }
}

void MainUI::RefreshTurnableText(int count) {
    if (TurnableText != nullptr) {
        TurnableText->SetText(std::to_string(count));
    }
}

void MainUI::UpdateLanguageIcon() {
    if (LanguageText == nullptr) {
        return;
    }
    std::string label = JsonManager::InterfaceLanguageCode(
        engine::Prefs().GetString(JsonManager::PrefKeyLan, "English"));
    label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    LanguageText->SetText(label);
}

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
