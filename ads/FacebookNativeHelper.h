// The loader of one full-screen slot's native ads, made on first use with the
// slot's placement id from the ad unit table (or the built-in fallback).
//
//   GameResultFacebookNativeHelper helper;   helper.Ads().ChangeAds(onLoaded);
//
// Owned by NativeAdsManager. Main thread only.
#pragma once

#include <string>

#include "ads/AdsType.h"
#include "ads/FacebookAdsBase.h"

class FacebookNativeHelper {
public:
    // Placement ids used when the table names none (the account's settings).
    static constexpr const char* kFallbackGameStart = "second-native-game-start";
    static constexpr const char* kFallbackGameResult = "second-native-game-result";
    static constexpr const char* kFallbackGameExit = "second-native-game-exit";

    explicit FacebookNativeHelper(AdsType slot);
    virtual ~FacebookNativeHelper() = default;

    FacebookAdsBase& Ads() { return m_ads; }
    const FacebookAdsBase& Ads() const { return m_ads; }

private:
    static std::string PlacementFor(AdsType slot);

    FacebookAdsBase m_ads;
};
