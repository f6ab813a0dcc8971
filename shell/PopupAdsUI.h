// The native-ad popup: lays out the second network's native ad of a
// full-screen slot (cover, icon, title, body, the AdChoices mark) and reports
// its impression and clicks. Opening fades the ad's pictures in and hides the
// banner; closing shows the banner again. The AdChoices mark types or clears
// its label; the label opens the AdChoices link.
//
//   NativeAdsManager::Instance().ShowAds(AdsType::GAME_RESULT);   // opens it
//
// Registered as the native-ad popup view when created; its screen object owns
// it. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "ads/AdsViews.h"
#include "engine/routine/Routine.h"
#include "screens/BaseUI.h"

namespace engine {
class Graphic;
}

class PopupAdsUI : public BaseUI, public NativeAdPopupView {
public:
    // Seconds the pictures take to fade in, and between two typed letters.
    static constexpr float showAdsDeltaTime = 0.4f;
    static constexpr float timer = 0.05f;
    static constexpr const char* kAdChoicesText = "AdChoices";

    PopupAdsUI() {
        m_hideDeactivatesRoot = true;
        NativeAdPopupView::RegisterInstance(this);
    }

    void Open(AdsType slot) override;
    void RefreshAds(AdsType slot) override;
    void Show() override;
    void Hide() override;
    void OnButton(const std::string& handler) override;

    AdsType Slot() const { return m_slot; }

    static std::vector<std::string> Handlers() {
        return {"OnClose", "OnPressDownload", "OnPressAdChoices", "OnPressAdChoicesLink"};
    }
    static std::vector<std::string> Required() {
        return {"Panel/Cover", "Panel/Icon",          "Panel/Title",
                "Panel/Body",  "Panel/AdChoicesIcon", "Panel/AdChoicesLabel"};
    }

private:
    static engine::Routine FadeIn(std::vector<engine::Graphic*> items, float seconds);
    static engine::Routine TypeLabel(engine::Object* label, std::string text, float step);
    void SetImage(const char* path, const std::string& sprite);
    void SetText(const char* path, const std::string& text);
    void ToggleAdChoices();

    AdsType m_slot = AdsType::GAME_RESULT;
    std::string m_adChoicesLink;
    std::vector<engine::Graphic*> alphaInItem;
};
