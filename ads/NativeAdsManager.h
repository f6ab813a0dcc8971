// The second network's native ads for the three full-screen slots: loaded by
// one loader per slot, their texts and images kept in the slot's AdsStruct,
// shown in the game's own popup (PopupAdsUI), which records the impression
// and reports clicks.
//
//   NativeAdsManager::Instance().LoadAds(AdsType::GAME_RESULT);
//   const AdsStruct& ad = NativeAdsManager::Instance().GetAds(AdsType::GAME_RESULT);
//
// Main thread only; the network's callbacks come back through the action queue.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "ads/AdsType.h"
#include "ads/FacebookNativeHelper.h"

struct AdsStruct {
    // Sprite names of the fetched images; empty when absent.
    std::string Texture, Icon, AdChoiceIcon;
    std::string Title, Body, CallToAction, Subtitle, SocialContext, AdChoicesText, AdChoicesLinkUrl;
    bool HasData() const { return !Title.empty() || !Body.empty(); }
};

class NativeAdsManager {
public:
    static NativeAdsManager& Instance();

    void LoadAds(AdsType slot);
    bool IsLoaded(AdsType slot) const;
    void ShowAds(AdsType slot);
    const AdsStruct& GetAds(AdsType slot);
    void Refresh(AdsType slot, const std::string& title, const std::string& body,
                 const std::string& subtitle, const std::string& socialContext,
                 const std::string& callToAction, const std::string& cover,
                 const std::string& icon);
    void RefreshAdChoice(AdsType slot, const std::string& icon, const std::string& link,
                         const std::string& text);
    void RecordImpression(AdsType slot);
    void ClickCallBack(AdsType slot);

private:
    FacebookNativeHelper& Helper(AdsType slot);
    void OnLoaded(AdsType slot);

    std::map<AdsType, std::unique_ptr<FacebookNativeHelper>> m_helpers;
    std::map<AdsType, AdsStruct> m_data;
};
