/*
 * Answers the receive button with the ad request and then hides; other handlers fall to BaseUI.
 */
#include "shell/PopUpFreeTipUI.h"

#include "ads/AdsManager.h"

void PopUpFreeTipUI::OnButton(const std::string& handler) {
    if (handler == "OnReceive") {
        AdsManager::Instance().ShowAd(AdsType::CLOSE_SHOP_FREE_HINT);
        Hide();
        return;
    }
    BaseUI::OnButton(handler);
}
