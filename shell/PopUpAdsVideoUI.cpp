/*
 * Hides the offer before requesting the video, and leaves other presses to BaseUI.
 */
#include "shell/PopUpAdsVideoUI.h"

#include "ads/AdsManager.h"

void PopUpAdsVideoUI::OnButton(const std::string& handler) {
    if (handler == "OnPlay") {
        Hide();
        AdsManager::Instance().ShowAd(AdsType::FREE_HINT_ICON);
        return;
    }
    BaseUI::OnButton(handler);
}
