// The daily reward popup: seven day tiles, each with its gift, and the claim
// button. Pops in and out by the base contract and switches its object off
// once popped out. Claiming pays today's gift once per opening (coins fly
// from the day's tile to the counter; golden fingers and hint discounts are
// added at once), records the claim and closes a second later; the close
// button and the Back key close it with the gift still due. Each tile names its
// day. The tiles' opening animation and the claim report are not built yet.
//
//   UIManager::instance->Show("PopUpDailyRewardUI");
//
// Its screen object owns it. Main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "screens/BaseUI.h"
#include "services/AdsConfigure.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

class PopUpDailyRewardUI : public BaseUI {
public:
    static constexpr int kCoinIcons = 5;
    static constexpr float kCoinFlightSeconds = 0.8f;
    static constexpr float kCloseDelay = 1.0f;

    PopUpDailyRewardUI() { m_hideDeactivatesRoot = true; }

    // The day tiles, in day order.
    std::vector<engine::Object*> DailyItems;
    // Gift icons for coins, golden fingers and hint discounts.
    std::array<std::string, 3> IconSpr{"coin", "golden_finger", "icon_hint"};
    engine::Button* ClaimBtn = nullptr;
    // Today's index and the gift list, taken when the popup opens.
    int dayNum = -1;
    std::vector<DailyGiftStruct> giftList;

    static constexpr int kDays = 7;

    void Show() override;
    void OnButton(const std::string& handler) override;
    void OnPressClaimHandler();

    static std::vector<std::string> Handlers() { return {"OnClose", "OnPressClaimHandler"}; }
    static std::vector<std::string> Required() { return {"Panel/Days", "Panel/ClaimBtn"}; }

protected:
    void Awake() override;

private:
    void FillTile(engine::Object& tile, const DailyGiftStruct& gift);
    void Pay(const DailyGiftStruct& gift, engine::Object* tile);
    void FillDayTexts();

    bool m_claimed = false;
};
