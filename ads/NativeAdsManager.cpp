/*
 * Keeps one native-ad loader per slot, created on first use, together with the texts and image
 * names the popup draws. LoadAds starts a load that ends in OnLoaded, which makes the fresh ad
 * current and copies its content into m_data through Refresh and RefreshAdChoice. For GAME_RESULT
 * it then logs an app event, while the other slots get a delayed show. ShowAds marks the current
 * ad as shown, so a slot has to load another before IsLoaded is true again.
 */
#include "ads/NativeAdsManager.h"

#include "ads/AdsClock.h"
#include "ads/AdsManager.h"
#include "ads/AdsViews.h"
#include "ads/GameResultFacebookNativeHelper.h"
#include "ads/GameStartFacebookNativeHelper.h"
#include "ads/InterstitialAdsManager.h"
#include "ads/LeavelGameFacebookNativeHelper.h"
#include "engine/core/Context.h"
#include "engine/io/Log.h"
#include "services/SocialAppEvents.h"

namespace {

using engine::platform::AdNetworks;

// Any slot without a case of its own, GAME_RESULT included, gets the game-result loader.
std::unique_ptr<FacebookNativeHelper> MakeHelper(AdsType slot) {
    switch (slot) {
        case AdsType::GAME_START:
            return std::make_unique<GameStartFacebookNativeHelper>();
        case AdsType::GAME_EXIT:
            return std::make_unique<LeavelGameFacebookNativeHelper>();
        default:
            return std::make_unique<GameResultFacebookNativeHelper>();
    }
}

}  // namespace

NativeAdsManager& NativeAdsManager::Instance() {
    return engine::Context::Current().Get<NativeAdsManager>();
}

FacebookNativeHelper& NativeAdsManager::Helper(AdsType slot) {
    // operator[] puts a null pointer in for a new slot and it is filled right here, which is why
    // IsLoaded can dereference whatever it finds.
    auto& helper = m_helpers[slot];
    if (!helper) {
        helper = MakeHelper(slot);
    }
    return *helper;
}

void NativeAdsManager::LoadAds(AdsType slot) {
    if (!IsLoaded(slot)) {
        // Only the slot is captured, so the callback finds the manager through Instance() when the
        // load ends.
        Helper(slot).Ads().ChangeAds([slot] { Instance().OnLoaded(slot); });
    }
}

bool NativeAdsManager::IsLoaded(AdsType slot) const {
    // Looks up with find rather than Helper, so that asking about a slot never creates its loader.
    const auto found = m_helpers.find(slot);
    return found != m_helpers.end() && found->second->Ads().loaded &&
           !found->second->Ads().Current().shown;
}

void NativeAdsManager::OnLoaded(AdsType slot) {
    FacebookAdsBase& ads = Helper(slot).Ads();
    // Has to come before Current() is read below, so that the content is looked up under the new
    // ad's id.
    ads.SwitchToFresh();
    const engine::platform::AdNetwork* network = AdNetworks::Second();
    const engine::platform::NativeAdContent* content =
        network != nullptr ? network->Content(ads.Current().id) : nullptr;
    // Without content the slot keeps its earlier AdsStruct, and neither the event nor the delayed
    // show follows.
    if (content == nullptr) {
        return;
    }
    engine::log::Debug("NativeAd.AdChoicesImageURL:{}", content->adChoicesImage);
    Refresh(slot, content->title, content->body, content->subtitle, content->socialContext,
            content->callToAction, content->coverImage, content->iconImage);
    RefreshAdChoice(slot, content->adChoicesImage, content->adChoicesLinkUrl,
                    content->adChoicesText);
    if (slot == AdsType::GAME_RESULT) {
        SocialAppEvents& events = SocialAppEvents::Instance();
        if (events.IsInitialized()) {
            events.LogAppEvent(
                "GameResult_ad",
                static_cast<float>(AdsClock::GameNow() - InterstitialAdsManager::begintime));
        }
    } else {
        // A fresh level-start or leave-level ad goes up after its slot's delay.
        InterstitialAdsManager::Instance().StartShowAdsDelay(slot);
    }
}

void NativeAdsManager::ShowAds(AdsType slot) {
    if (!IsLoaded(slot)) {
        return;
    }
    // The ad counts as used even when no popup exists to open.
    Helper(slot).Ads().Current().shown = true;
    if (NativeAdPopupView* popup = NativeAdPopupView::instance) {
        popup->Open(slot);
    }
}

const AdsStruct& NativeAdsManager::GetAds(AdsType slot) {
    // A slot that was never filled gets an empty AdsStruct here, whose HasData() is false.
    return m_data[slot];
}

void NativeAdsManager::Refresh(AdsType slot, const std::string& title, const std::string& body,
                               const std::string& subtitle, const std::string& socialContext,
                               const std::string& callToAction, const std::string& cover,
                               const std::string& icon) {
    AdsStruct& data = m_data[slot];
    data.Title = title;
    data.Body = body;
    data.Subtitle = subtitle;
    data.SocialContext = socialContext;
    data.CallToAction = callToAction;
    data.Texture = cover;
    data.Icon = icon;
    if (NativeAdPopupView* popup = NativeAdPopupView::instance) {
        popup->RefreshAds(slot);
    }
}

void NativeAdsManager::RefreshAdChoice(AdsType slot, const std::string& icon,
                                       const std::string& link, const std::string& text) {
    AdsStruct& data = m_data[slot];
    data.AdChoiceIcon = icon;
    data.AdChoicesLinkUrl = link;
    data.AdChoicesText = text;
}

void NativeAdsManager::RecordImpression(AdsType slot) {
    FacebookAdsBase::NativeAd& ad = Helper(slot).Ads().Current();
    // Each ad is counted once, however often the popup reports it; id 0 means there is no ad to
    // count.
    if (ad.impressionLogged || ad.id == 0) {
        return;
    }
    ad.impressionLogged = true;
    AdsManager::Instance().updateLastAdsShowTime(slot);
    if (engine::platform::AdNetwork* network = AdNetworks::Second()) {
        network->RecordImpression(ad.id);
    }
}

void NativeAdsManager::ClickCallBack(AdsType slot) {
    if (engine::platform::AdNetwork* network = AdNetworks::Second()) {
        network->RecordClick(Helper(slot).Ads().Current().id);
    }
}
