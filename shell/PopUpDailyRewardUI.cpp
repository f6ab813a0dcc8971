#include "shell/PopUpDailyRewardUI.h"

#include "engine/core/Object.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/DailyLoginController.h"
#include "puzzle/JsonManager.h"
#include "puzzle/PrizeDrawController.h"
#include "screens/CoinsAniManager.h"

namespace {

constexpr int kCoinsGift = 901;
constexpr int kFingerGift = 902;
constexpr int kDiscountGift = 903;
constexpr engine::Vec3 kCoinStart{-4.0f, 9.0f, 0.0f};

template <class T>
T* ComponentAt(engine::Object& root, std::string_view path) {
    engine::Object* found = root.Find(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

}  // namespace

void PopUpDailyRewardUI::Awake() {
    BaseUI::Awake();
    ClaimBtn = ComponentAt<engine::Button>(GetObject(), "Panel/ClaimBtn");
    if (engine::Object* days = GetObject().Find("Panel/Days")) {
        for (std::size_t i = 0; i < days->ChildCount(); ++i) {
            DailyItems.push_back(&days->Child(i));
        }
    }
}

void PopUpDailyRewardUI::Show() {
    engine::log::Debug("PopUpDailyRewardUI show");
    const std::vector<DailyGiftStruct>* gifts = JsonManager::Instance().getDailyLoginCoinsList();
    giftList = gifts != nullptr ? *gifts : std::vector<DailyGiftStruct>{};
    dayNum = DailyLoginController::getTodayIndex();
    m_claimed = false;
    if (ClaimBtn != nullptr) {
        ClaimBtn->SetInteractable(true);
    }
    for (std::size_t i = 0; i < DailyItems.size() && i < giftList.size(); ++i) {
        FillTile(*DailyItems[i], giftList[i]);
    }
    FillDayTexts();
    BaseUI::Show();
}

void PopUpDailyRewardUI::FillTile(engine::Object& tile, const DailyGiftStruct& gift) {
    // Unknown kinds show, and pay, as coins.
    const std::size_t kind = gift.type == kFingerGift ? 1 : gift.type == kDiscountGift ? 2 : 0;
    if (auto* num = ComponentAt<engine::Text>(tile, "NumText")) {
        num->SetText(std::to_string(gift.num) + (kind == 2 ? "%" : ""));
    }
    if (auto* icon = ComponentAt<engine::Image>(tile, "Icon")) {
        icon->SetSprite(IconSpr[kind]);
    }
}

void PopUpDailyRewardUI::OnButton(const std::string& handler) {
    if (handler == "OnPressClaimHandler") {
        OnPressClaimHandler();
        return;
    }
    BaseUI::OnButton(handler);
}

void PopUpDailyRewardUI::OnPressClaimHandler() {
    if (m_claimed || !IsShowing()) {
        return;
    }
    m_claimed = true;
    if (ClaimBtn != nullptr) {
        ClaimBtn->SetInteractable(false);
    }
    if (dayNum < 0 || dayNum >= static_cast<int>(giftList.size())) {
        engine::log::Debug("no daily gift for day index {}; nothing claimed", dayNum);
        Hide();
        return;
    }
    const auto day = static_cast<std::size_t>(dayNum);
    Pay(giftList[day], day < DailyItems.size() ? DailyItems[day] : nullptr);
    DailyLoginController::onFinishPop(dayNum);
    Invoke(
        [this] {
            if (IsShowing()) {
                engine::log::Debug("PopUpDailyRewardUI hide");
                Hide();
            }
        },
        kCloseDelay);
}

void PopUpDailyRewardUI::Pay(const DailyGiftStruct& gift, engine::Object* tile) {
    if (gift.type == kFingerGift) {
        BackpackManager::Instance().AddItem(BackpackManager::ItemType::Finger, gift.num);
    } else if (gift.type == kDiscountGift) {
        PrizeDrawController::Instance().setHintDiscount(
            gift.time, 1.0f - static_cast<float>(gift.num) / 100.0f);
    } else if (CoinsAniManager* flights = CoinsAniManager::Instance) {
        engine::Object* from = tile != nullptr ? tile->Find("Icon") : nullptr;
        flights->PlayCoinsAni_Pos(from != nullptr ? from : &GetObject(), kCoinStart,
                                  kCoinFlightSeconds, gift.num, kCoinIcons);
    } else {
        CurrencyController::increaseCoins(gift.num);
    }
}

// A tile reads its gift's day and the word "day" of the interface language;
// a tile without a gift reads its place in the cycle.
void PopUpDailyRewardUI::FillDayTexts() {
    const std::string day = LocalizedLanguage::Instance().GetLocalStr("dailyReward_Day");
    const auto* gifts = JsonManager::Instance().getDailyLoginCoinsList();
    for (int i = 0; i < kDays; ++i) {
        const std::string path = "Panel/Days/Day" + std::to_string(i + 1) + "/DayText";
        engine::Object* tile = GetObject().Find(path);
        auto* text = tile != nullptr ? tile->GetComponent<engine::Text>() : nullptr;
        if (text == nullptr) {
            continue;
        }
        const auto index = static_cast<std::size_t>(i);
        const int id = gifts != nullptr && index < gifts->size() ? (*gifts)[index].id : i + 1;
        text->SetText(std::to_string(id) + " " + day);
    }
}
