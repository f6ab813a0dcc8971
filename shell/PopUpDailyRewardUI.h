// The daily reward popup: the seven days of the login cycle as tiles, today's
// tile opening in a short sequence, and the claim button, which appears once
// the sequence ends. Claiming (the button or today's tile) pays today's gift
// once per opening, however fast the two are pressed: coins fly from the
// tile's icon to the counter, golden fingers and hint discounts are added at
// once while the tile is lifted and flashes. The claim is recorded and
// reported, and the popup closes a second later; the close button and the
// Back key close it with the gift still due. Days before today show as
// received, later days stay covered. A gift list shorter than the cycle
// shows only its own days; a day past its end has nothing to claim and is
// not offered. Pops in and out by the base contract and switches its object
// off once popped out.
//
//   UIManager::instance->Show("PopUpDailyRewardUI");
//
// Its screen object owns it and the tiles. Today's tile sequence runs on the
// screen manager's object and stops when the popup is opened again or gone.
// Main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "screens/BaseUI.h"
#include "services/AdsConfigure.h"

namespace engine {
class Button;
class ClipPlayer;
}  // namespace engine

class DailyItem;

class PopUpDailyRewardUI : public BaseUI {
public:
    static constexpr int kDays = 7;
    static constexpr int kCoinIcons = 5;
    static constexpr float kCoinFlightSeconds = 0.8f;
    static constexpr float kCloseDelay = 1.0f;
    // Gift types; any other pays and shows as coins.
    static constexpr int kFingerGift = 902;
    static constexpr int kDiscountGift = 903;

    PopUpDailyRewardUI() { m_hideDeactivatesRoot = true; }

    // The day tiles, in day order.
    std::vector<DailyItem*> DailyItems;
    // Gift icons for coins, golden fingers and hint discounts.
    std::array<std::string, 3> IconSpr{"coin", "golden_finger", "icon_hint"};
    engine::ClipPlayer* ClaimAni = nullptr;
    engine::Button* ClaimBtn = nullptr;
    // Today's index and the gift list, taken when the popup opens.
    int dayNum = -1;
    std::vector<DailyGiftStruct> giftList;

    void Show() override;
    void OnButton(const std::string& handler) override;
    void OnPressClaimHandler();

    // The icon of a gift type; unknown types show as coins.
    const std::string& IconFor(int type) const;

    static std::vector<std::string> Handlers() {
        return {"OnClose", "OnPressClaimHandler", "OnPressReceiveRewardHandler"};
    }
    static std::vector<std::string> Required() { return {"Panel/Days", "Panel/ClaimBtn"}; }

protected:
    void Awake() override;

private:
    void FillTiles();
    // Today's tile while the opening `opening` lasts; nullptr once it is over.
    DailyItem* TodaysTile(int opening) const;
    static engine::Routine OpenTodaysTile(engine::Handle<PopUpDailyRewardUI> popup, int opening);
    void Pay(const DailyGiftStruct& gift, DailyItem* tile);

    bool m_claimed = false;
    // Counts openings, so that a sequence of an earlier one stops.
    int m_opening = 0;
};
