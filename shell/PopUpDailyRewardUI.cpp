/*
 * Shows the row of login gifts, opens today's tile step by step and pays its gift once. Show
 * copies the gift list and day index, then FillTiles marks earlier days as received and starts
 * OpenTodaysTile for the current one. That routine can outlast the showing that began it, so it
 * carries the opening number and asks TodaysTile for the tile again at each step. A claim pays
 * first, records the day, and closes after a delay.
 */
#include "shell/PopUpDailyRewardUI.h"

#include "engine/core/Object.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipPlayer.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/DailyLoginController.h"
#include "puzzle/JsonManager.h"
#include "puzzle/PrizeDrawController.h"
#include "screens/CoinsAniManager.h"
#include "screens/UIManager.h"
#include "shell/DailyItem.h"

namespace {

constexpr engine::Vec3 kCoinStart{-4.0f, 9.0f, 0.0f};

}  // namespace

void PopUpDailyRewardUI::Awake() {
    BaseUI::Awake();
    engine::Object& root = GetObject();
    if (engine::Object* claim = root.Find("Panel/ClaimBtn")) {
        ClaimBtn = claim->GetComponent<engine::Button>();
        ClaimAni = claim->GetComponent<engine::ClipPlayer>();
    }
    if (engine::Object* days = root.Find("Panel/Days")) {
        // Each child of Days becomes one tile, so child order is day order and dayNum indexes both
        // DailyItems and giftList.
        for (std::size_t i = 0; i < days->ChildCount(); ++i) {
            DailyItem& item = days->Child(i).AddComponent<DailyItem>();
            item.DailyRewardUI = engine::Handle<PopUpDailyRewardUI>(this);
            DailyItems.push_back(&item);
        }
    }
}

const std::string& PopUpDailyRewardUI::IconFor(int type) const {
    // Types other than the finger and discount gifts use icon 0.
    return IconSpr[type == kFingerGift ? 1 : type == kDiscountGift ? 2 : 0];
}

void PopUpDailyRewardUI::Show() {
    engine::log::Debug("PopUpDailyRewardUI show");
    const std::vector<DailyGiftStruct>* gifts = JsonManager::Instance().getDailyLoginCoinsList();
    giftList = gifts != nullptr ? *gifts : std::vector<DailyGiftStruct>{};
    dayNum = DailyLoginController::getTodayIndex();
    m_claimed = false;
    // Makes routines left from an earlier opening stale: one started as opening 1 finds 2 here and
    // touches nothing more.
    ++m_opening;
    if (ClaimBtn != nullptr) {
        ClaimBtn->SetInteractable(true);
    }
    FillTiles();
    BaseUI::Show();
}

void PopUpDailyRewardUI::FillTiles() {
    const std::string dayWord = LocalizedLanguage::Instance().GetLocalStr("dailyReward_Day");
    for (std::size_t i = 0; i < DailyItems.size(); ++i) {
        DailyItem& tile = *DailyItems[i];
        const bool hasGift = i < giftList.size();
        // Tiles beyond the end of the gift list are switched off; gifts beyond the last tile are
        // not shown.
        tile.GetObject().SetActive(hasGift);
        if (!hasGift) {
            continue;
        }
        const DailyGiftStruct& gift = giftList[i];
        tile.Fill(gift, IconFor(gift.type), dayWord);
        const int index = static_cast<int>(i);
        if (index < dayNum) {
            tile.ShowReceived();
        } else if (index == dayNum) {
            UIManager* manager = UIManager::instance;
            // The manager hosts the routine when there is one, so the popup is passed as a handle
            // that can turn null.
            engine::Component& host =
                manager != nullptr ? static_cast<engine::Component&>(*manager) : *this;
            host.StartRoutine(OpenTodaysTile(engine::Handle<PopUpDailyRewardUI>(this), m_opening));
        }
    }
    if (ClaimBtn != nullptr) {
        // The button stays at zero scale until the routine's last step plays its clip.
        ClaimBtn->GetObject().SetLocalScale(0.0f);
    }
}

DailyItem* PopUpDailyRewardUI::TodaysTile(int opening) const {
    // Null for a stale opening or a day index outside the row; callers must test for it.
    if (opening != m_opening || dayNum < 0 || dayNum >= static_cast<int>(DailyItems.size())) {
        return nullptr;
    }
    return DailyItems[static_cast<std::size_t>(dayNum)];
}

// The claim button thus appears 2.8 s after the popup opens.
engine::Routine PopUpDailyRewardUI::OpenTodaysTile(engine::Handle<PopUpDailyRewardUI> popup,
                                                   int opening) {
    // Looked up afresh after every wait, since the popup may have been closed, reopened or
    // destroyed meanwhile.
    const auto tile = [&popup, opening]() -> DailyItem* {
        const PopUpDailyRewardUI* ui = popup.Get();
        return ui != nullptr && ui->IsShowing() ? ui->TodaysTile(opening) : nullptr;
    };
    if (DailyItem* item = tile()) {
        item->ShowReceiveControl();
    }
    co_await engine::WaitForSeconds{0.5f};
    if (DailyItem* item = tile()) {
        item->PlayCoverParticles();
    }
    co_await engine::WaitForSeconds{0.4f};
    if (DailyItem* item = tile()) {
        item->OpenCover();
    }
    co_await engine::WaitForSeconds{0.2f};
    if (DailyItem* item = tile()) {
        item->PlayIcon();
    }
    co_await engine::WaitForSeconds{1.2f};
    if (DailyItem* item = tile()) {
        item->PlayReceiveControl();
    }
    co_await engine::WaitForSeconds{0.5f};
    if (tile() != nullptr && popup->ClaimAni != nullptr) {
        popup->ClaimAni->Play("Scale");
    }
}

void PopUpDailyRewardUI::OnButton(const std::string& handler) {
    if (handler == "OnPressClaimHandler") {
        OnPressClaimHandler();
        return;
    }
    if (handler == "OnPressReceiveRewardHandler") {
        // Only today's tile shows its receive control.
        if (DailyItem* tile = TodaysTile(m_opening)) {
            tile->OnPressReceiveRewardHandler();
        }
        return;
    }
    BaseUI::OnButton(handler);
}

void PopUpDailyRewardUI::OnPressClaimHandler() {
    if (m_claimed || !IsShowing()) {
        return;
    }
    // Set before paying, so a second press during the closing delay pays nothing; Show clears it.
    m_claimed = true;
    if (ClaimBtn != nullptr) {
        ClaimBtn->SetInteractable(false);
    }
    // Without a gift for this day the popup just closes, and onFinishPop is not called.
    if (dayNum < 0 || dayNum >= static_cast<int>(giftList.size())) {
        engine::log::Debug("no daily gift for day index {}; nothing claimed", dayNum);
        Hide();
        return;
    }
    DailyItem* tile = TodaysTile(m_opening);
    Pay(giftList[static_cast<std::size_t>(dayNum)], tile);
    // The tile is held by handle because the call runs later, and the handle may be empty.
    engine::Handle<DailyItem> lifted(tile);
    Invoke(
        [this, lifted] {
            if (DailyItem* item = lifted.Get()) {
                item->SetLifted(false);
            }
            if (IsShowing()) {
                engine::log::Debug("PopUpDailyRewardUI hide");
                Hide();
            }
        },
        kCloseDelay);
    // Recorded right after paying rather than in the delayed close, so it does not depend on that
    // call still happening.
    DailyLoginController::onFinishPop(dayNum);
}

void PopUpDailyRewardUI::Pay(const DailyGiftStruct& gift, DailyItem* tile) {
    if (gift.type == kFingerGift || gift.type == kDiscountGift) {
        if (gift.type == kFingerGift) {
            BackpackManager::Instance().AddItem(BackpackManager::ItemType::Finger, gift.num);
        } else {
            // num is the percentage taken off: 30 passes a factor of 0.7. The cast keeps 30 / 100
            // from becoming 0 in integer division.
            PrizeDrawController::Instance().setHintDiscount(
                gift.time, 1.0f - static_cast<float>(gift.num) / 100.0f);
        }
        if (tile != nullptr) {
            // Undone by the delayed call in OnPressClaimHandler.
            tile->SetLifted(true);
            tile->PlayGetReceive();
        }
        return;
    }
    // Coins go to the flight manager together with their amount, starting from today's icon or
    // from the popup if there is no tile. With no flight manager they are credited directly.
    if (CoinsAniManager* flights = CoinsAniManager::Instance) {
        engine::Object& from = tile != nullptr ? tile->IconObject() : GetObject();
        flights->PlayCoinsAni_Pos(&from, kCoinStart, kCoinFlightSeconds, gift.num, kCoinIcons);
    } else {
        CurrencyController::increaseCoins(gift.num);
    }
}
