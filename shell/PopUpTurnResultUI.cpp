/*
 * Presents the prize the wheel stopped on and pays it once. Show picks the item by the wheel's
 * TargetIndex and keeps it for the receive button, which pays by type. Fingers and discounts play
 * a clip and close after a delay, while coins fly and the popup closes at once. After a payment
 * the wheel is told, so that it can go on to its countdown.
 */
#include "shell/PopUpTurnResultUI.h"

#include "art/GameSounds.h"
#include "engine/core/Object.h"
#include "engine/io/Log.h"
#include "engine/ui/Audio.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/PrizeDrawController.h"
#include "screens/CoinsAniManager.h"
#include "screens/UIManager.h"
#include "shell/TurnableUI.h"

namespace {

// Gives null both when the object is missing and when it lacks the component, so callers need one
// check.
template <class T>
T* ComponentAt(engine::Object& root, std::string_view path) {
    engine::Object* found = root.Find(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

}  // namespace

void PopUpTurnResultUI::Awake() {
    BaseUI::Awake();
    engine::Object& root = GetObject();
    image = ComponentAt<engine::Image>(root, "Panel/Icon");
    desc = ComponentAt<engine::Text>(root, "Panel/NumText");
    rewardAni = ComponentAt<engine::ClipPlayer>(root, "Panel/Icon");
}

void PopUpTurnResultUI::Show() {
    UIManager* screens = UIManager::instance;
    turnableUI = screens != nullptr ? screens->Get<TurnableUI>(UIManager::TurnableUIName) : nullptr;
    // Forgets the prize of the previous opening. If the index doesn't fit the list, item stays
    // empty and receiving pays nothing.
    item.reset();
    if (turnableUI != nullptr && turnableUI->TargetIndex >= 0 &&
        static_cast<std::size_t>(turnableUI->TargetIndex) < turnableUI->itemList.size()) {
        item = turnableUI->itemList[static_cast<std::size_t>(turnableUI->TargetIndex)];
    }
    m_received = false;
    if (item) {
        const std::string sprite = TurnableUI::SlotSpriteOf(*item);
        if (image != nullptr) {
            // A prize without a sprite switches the icon off, and a later one with a sprite
            // switches it on again.
            image->GetObject().SetActive(!sprite.empty());
            if (!sprite.empty()) {
                image->SetSprite(sprite);
            }
        }
        if (desc != nullptr) {
            desc->SetText(TurnableUI::SlotText(*item));
        }
    }
    BaseUI::Show();
}

void PopUpTurnResultUI::OnButton(const std::string& handler) {
    if (handler == "OnPressReceive") {
        OnPressReceive();
        return;
    }
    BaseUI::OnButton(handler);
}

void PopUpTurnResultUI::OnPressReceive() {
    if (m_received || !IsShowing()) {
        return;
    }
    // Set before paying, because the popup stays open during the reward clip and a second press
    // would pay again.
    m_received = true;
    engine::Audio::Get().PlaySound(GameSounds::kButton);
    if (!item) {
        engine::log::Debug("turn result popup has no prize to pay");
        Hide();
        return;
    }
    switch (static_cast<TurnableType>(item->type)) {
        case TurnableType::Turnable_Finger:
            BackpackManager::Instance().AddItem(BackpackManager::ItemType::Finger, item->count);
            PlayRewardAndClose();
            break;
        case TurnableType::Turnable_Hint_Discount:
            // The discount's duration comes from the attribute, so it can be set only when there
            // is one. The count is a percentage taken off: 20 gives a factor of 1 - 20/100 = 0.8.
            if (item->attribute) {
                PrizeDrawController::Instance().setHintDiscount(
                    item->attribute->duration, 1.0f - static_cast<float>(item->count) / 100.0f);
            }
            PlayRewardAndClose();
            break;
        default:
            // Types other than the two above are paid as coins, from the icon if there is one and
            // otherwise from the popup itself.
            if (CoinsAniManager* flights = CoinsAniManager::Instance) {
                engine::Object* from = image != nullptr ? &image->GetObject() : &GetObject();
                flights->PlayCoinsAni_Pos(from, {0.0f, 0.0f, 0.0f}, kCoinFlightSeconds, item->count,
                                          kCoinIcons);
            } else {
                CurrencyController::increaseCoins(item->count);
            }
            Hide();
            break;
    }
    // Reached only with a prize, since the empty case has returned above; that makes the
    // dereference valid.
    if (turnableUI != nullptr) {
        turnableUI->DelayShowTurnCountDownUI(*item);
    }
}

void PopUpTurnResultUI::PlayRewardAndClose() {
    if (rewardAni != nullptr) {
        rewardAni->Play("Scale");
    }
    // The popup may have been closed during the delay, so it is hidden only if it still shows.
    Invoke(
        [this] {
            if (IsShowing()) {
                Hide();
            }
        },
        kCloseDelay);
}
