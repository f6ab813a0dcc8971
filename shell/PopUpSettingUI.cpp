/*
 * Sets up the popup for the place it was opened from, then carries out its switches and exits.
 * Show decides once, from the play screen's state, which buttons appear; the sound and music marks
 * are read again after each toggle. Swiping is turned off while the popup is up and given back in
 * Hide. Both ways out of a level end in the same play report.
 */
#include "shell/PopUpSettingUI.h"

#include "ads/AdsManager.h"
#include "ads/InterstitialAdsManager.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/UrlOpener.h"
#include "puzzle/Blog.h"
#include "screens/SwipeSwitch.h"
#include "screens/UIManager.h"
#include "services/StoreUrl.h"
#include "shell/Music.h"
#include "shell/Sound.h"

namespace {

// A missing manager, a missing play screen and a switched-off one all count as not playing, which
// leaves the rate button as the one shown.
bool PlayScreenShown() {
    const UIManager* screens = UIManager::instance;
    const BaseUI* play = screens != nullptr ? screens->PlayTF.Get() : nullptr;
    return play != nullptr && play->GetObject().ActiveSelf();
}

void SetShown(engine::Object* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

}  // namespace

void PopUpSettingUI::Awake() {
    BaseUI::Awake();
    engine::Object& root = GetObject();
    RateBtn = root.Find("Panel/RateBtn");
    HomeBtn = root.Find("Panel/HomeBtn");
    LevelBtn = root.Find("Panel/LevelBtn");
    Sound_DisabledIcon = root.Find("Panel/SoundBtn/Sound_DisabledIcon");
    Music_DisabledIcon = root.Find("Panel/MusicBtn/Music_DisabledIcon");
}

void PopUpSettingUI::Show() {
    // Show and Hide pass the same object to SwipeSwitch, so keep the two calls paired.
    SwipeSwitch::Set(false, &GetObject());
    const bool playing = PlayScreenShown();
    SetShown(RateBtn, !playing);
    SetShown(HomeBtn, playing);
    SetShown(LevelBtn, playing);
    ShowMarks();
    BaseUI::Show();
}

void PopUpSettingUI::Hide() {
    SwipeSwitch::Set(true, &GetObject());
    BaseUI::Hide();
}

// The icons mark the disabled state, hence the negation: sound on means its icon is off.
void PopUpSettingUI::ShowMarks() {
    SetShown(Sound_DisabledIcon, !Sound::IsEnabled());
    SetShown(Music_DisabledIcon, !Music::IsEnabled());
}

void PopUpSettingUI::OnButton(const std::string& handler) {
    if (handler == "OnPressSound") {
        OnPressSound();
    } else if (handler == "OnPressMusic") {
        OnPressMusic();
    } else if (handler == "OnPressRate") {
        OnPressRate();
    } else if (handler == "OnPressHome") {
        OnPressHome();
    } else if (handler == "OnPressLevel") {
        OnPressLevel();
    } else {
        BaseUI::OnButton(handler);
    }
}

void PopUpSettingUI::OnPressSound() {
    Sound::SetEnabled(!Sound::IsEnabled());
    ShowMarks();
}

void PopUpSettingUI::OnPressMusic() {
    Music::SetEnabled(!Music::IsEnabled(), true);
    ShowMarks();
}

void PopUpSettingUI::OnPressRate() {
    engine::platform::UrlOpener::Get().Open(StoreUrl::Get());
    Hide();
}

// The popup hides even without a screen manager; the remaining steps need one.
void PopUpSettingUI::OnPressHome() {
    Hide();
    UIManager* screens = UIManager::instance;
    if (screens == nullptr) {
        return;
    }
    screens->Hide(UIManager::PlayUIName);
    AdsManager& ads = AdsManager::Instance();
    // An exit ad that is ready is started with a delay; otherwise one is requested, and the main
    // screen opens without waiting for it.
    if (ads.isLoaded(AdsType::GAME_EXIT)) {
        InterstitialAdsManager::Instance().StartShowAdsDelay(AdsType::GAME_EXIT);
    } else {
        ads.LoadAds(AdsType::GAME_EXIT);
    }
    screens->Show(UIManager::MainUIName);
    SendLeftLevelReport();
}

// Unlike the way home, nothing happens without a screen manager, and the popup stays open. Level
// select is shown before the popup and the play screen go.
void PopUpSettingUI::OnPressLevel() {
    UIManager* screens = UIManager::instance;
    if (screens == nullptr) {
        return;
    }
    screens->Show(UIManager::LevelSelectUIUIIName);
    Hide();
    SendLeftLevelReport();
    screens->Hide(UIManager::PlayUIName);
}

// The end time and level type travel in the shared Blog object, so both must be set before the
// upload call.
void PopUpSettingUI::SendLeftLevelReport() {
    Blog& blog = Blog::Instance();
    blog.endtime = static_cast<float>(GetScene().GetTime().GameTime());
    blog.leveltype = kLeftThroughMenu;
    blog.uploadGameLevelBlog(false);
}
