#include "shell/PopUpSettingUI.h"

#include "ads/AdsManager.h"
#include "ads/InterstitialAdsManager.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "puzzle/Blog.h"
#include "screens/UIManager.h"

namespace {

constexpr int kLeftThroughMenu = 2;

bool PlayScreenShown() {
    const UIManager* screens = UIManager::instance;
    const BaseUI* play = screens != nullptr ? screens->PlayTF.Get() : nullptr;
    return play != nullptr && play->GetObject().ActiveSelf();
}

}  // namespace

void PopUpSettingUI::Awake() {
    BaseUI::Awake();
    RateBtn = GetObject().Find("Panel/RateBtn");
    HomeBtn = GetObject().Find("Panel/HomeBtn");
}

void PopUpSettingUI::Show() {
    const bool playing = PlayScreenShown();
    if (RateBtn != nullptr) {
        RateBtn->SetActive(!playing);
    }
    if (HomeBtn != nullptr) {
        HomeBtn->SetActive(playing);
    }
    BaseUI::Show();
}

void PopUpSettingUI::OnButton(const std::string& handler) {
    if (handler == "OnPressHome") {
        OnPressHome();
        return;
    }
    BaseUI::OnButton(handler);
}

void PopUpSettingUI::OnPressHome() {
    Hide();
    UIManager* screens = UIManager::instance;
    if (screens == nullptr) {
        return;
    }
    screens->Hide(UIManager::PlayUIName);
    AdsManager& ads = AdsManager::Instance();
    if (ads.isLoaded(AdsType::GAME_EXIT)) {
        InterstitialAdsManager::Instance().StartShowAdsDelay(AdsType::GAME_EXIT);
    } else {
        ads.LoadAds(AdsType::GAME_EXIT);
    }
    screens->Show(UIManager::MainUIName);
    Blog& blog = Blog::Instance();
    blog.endtime = static_cast<float>(GetScene().GetTime().GameTime());
    blog.leveltype = kLeftThroughMenu;
    blog.uploadGameLevelBlog(false);
}
