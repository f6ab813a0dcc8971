/*
 * Fills a popup with one slot's native ad, fades four of its parts in and keeps the banner hidden
 * while it is up. Open stores the slot and asks the screen manager for the popup; Show then draws
 * the ad through RefreshAds and starts the fade. RefreshAds can also be called on its own, but it
 * draws only for the stored slot on an active popup.
 */
#include "shell/PopupAdsUI.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "ads/NativeAdsManager.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/io/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/SwipeSwitch.h"
#include "screens/UIManager.h"

void PopupAdsUI::Open(AdsType slot) {
    m_slot = slot;
    if (UIManager* screens = UIManager::instance) {
        screens->Show(UIManager::PopupAdsUIName);
    }
}

void PopupAdsUI::Show() {
    // An empty label is the closed state that ToggleAdChoices tests for.
    SetText("Panel/AdChoicesLabel", "");
    SwipeSwitch::Set(false, &GetObject());
    GetObject().SetLocalScale(1.0f);
    AdsManager::Instance().HideAds(AdsType::BANNER);
    BaseUI::Show();
    // Has to follow BaseUI::Show: RefreshAds returns at once while the object is inactive, so the
    // old content would stay.
    RefreshAds(m_slot);
    // Routines run on an active object: the fade starts once the popup is on.
    alphaInItem.clear();
    for (const char* path : {"Panel/Cover", "Panel/Icon", "Panel/Title", "Panel/Body"}) {
        engine::Object* item = GetObject().Find(path);
        auto* graphic = item != nullptr ? item->GetComponent<engine::Graphic>() : nullptr;
        if (graphic != nullptr) {
            graphic->SetAlpha(0.0f);
            alphaInItem.push_back(graphic);
        }
    }
    GetObject().StartRoutine(FadeIn(alphaInItem, showAdsDeltaTime));
}

void PopupAdsUI::Hide() {
    BaseUI::Hide();
    AdsManager::Instance().ShowAd(AdsType::BANNER);
}

void PopupAdsUI::RefreshAds(AdsType slot) {
    NativeAdsManager& natives = NativeAdsManager::Instance();
    const AdsStruct& ad = natives.GetAds(slot);
    // A refresh for another slot, without data or on an inactive popup changes nothing and records
    // no impression.
    if (slot != m_slot || !ad.HasData() || !GetObject().ActiveSelf()) {
        return;
    }
    natives.RecordImpression(slot);
    SetImage("Panel/Cover", ad.Texture);
    SetImage("Panel/Icon", ad.Icon);
    SetImage("Panel/AdChoicesIcon", ad.AdChoiceIcon);
    SetText("Panel/Title", ad.Title);
    SetText("Panel/Body", ad.Body);
    // An ad without a call to action keeps the button's present wording, whereas an empty title or
    // body does clear its text.
    if (!ad.CallToAction.empty()) {
        SetText("Panel/DownloadBtn/Text", ad.CallToAction);
    }
    m_adChoicesLink = ad.AdChoicesLinkUrl;
}

void PopupAdsUI::OnButton(const std::string& handler) {
    if (handler == "OnPressDownload") {
        NativeAdsManager::Instance().ClickCallBack(AdsType::GAME_RESULT);
    } else if (handler == "OnPressAdChoices") {
        ToggleAdChoices();
    } else if (handler == "OnPressAdChoicesLink") {
        // The desktop opens no browser; the link is where a phone would go.
        engine::log::Debug("AdChoices link {}", m_adChoicesLink);
    } else {
        BaseUI::OnButton(handler);
    }
}

void PopupAdsUI::ToggleAdChoices() {
    engine::Object* label = GetObject().Find("Panel/AdChoicesLabel");
    auto* text = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
    if (text == nullptr) {
        return;
    }
    if (!text->GetText().empty()) {
        text->SetText("");
        return;
    }
    label->StartRoutine(TypeLabel(label, kAdChoicesText, timer));
}

void PopupAdsUI::SetImage(const char* path, const std::string& sprite) {
    engine::Object* item = GetObject().Find(path);
    auto* image = item != nullptr ? item->GetComponent<engine::Image>() : nullptr;
    if (image != nullptr && !sprite.empty()) {
        image->SetSprite(sprite);
        // Tints the picture white but keeps its alpha, so a refresh in the middle of the fade does
        // not make it jump to full.
        image->SetColor({1, 1, 1, image->GetColor().a});
    }
}

void PopupAdsUI::SetText(const char* path, const std::string& value) {
    engine::Object* item = GetObject().Find(path);
    if (auto* text = item != nullptr ? item->GetComponent<engine::Text>() : nullptr) {
        text->SetText(value);
    }
}

// Takes the list by value because the routine outlives the call and alphaInItem is refilled on the
// next show. With 0.4 seconds, 0.1 s gives alpha 0.25, and a late frame at 0.5 s is cut to exactly
// 1, which ends the loop.
engine::Routine PopupAdsUI::FadeIn(std::vector<engine::Graphic*> items, float seconds) {
    const engine::Scene* scene = engine::Scene::Current();
    const double start = scene->GetTime().GameTime();
    float share = 0;
    while (share < 1.0f) {
        co_await engine::NextFrame{};
        share = std::min(1.0f, static_cast<float>(scene->GetTime().GameTime() - start) / seconds);
        for (engine::Graphic* item : items) {
            item->SetAlpha(share);
        }
    }
}

// Steps by character rather than byte, so a multi-byte letter is never split. The first letter
// shows at once; nine letters at 0.05 s take about 0.45 s.
engine::Routine PopupAdsUI::TypeLabel(engine::Object* label, std::string text, float step) {
    auto* shown = label->GetComponent<engine::Text>();
    const std::size_t length = engine::utf8::Length(text);
    std::string typed;
    for (std::size_t i = 0; i < length && shown != nullptr; ++i) {
        typed += engine::utf8::CharAt(text, i);
        shown->SetText(typed);
        co_await engine::WaitForSeconds{step};
    }
}
