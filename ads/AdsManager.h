// Which advertisements may be requested and shown, and when: the plan (A, or
// B with its weights between the two networks), every slot's readiness rule,
// cool-downs and the level-list rule of the level-result ad, and the ad
// analytics. The networks are the platform's (engine/platform/AdNetwork);
// without one nothing loads and nothing is ever ready, so play never waits
// on an ad.
//
//   AdsManager::Instance().Init(EnumPlanType::enumPlanB);   // after the user id answer
//   AdsManager::Instance().LoadAds(AdsType::GAME_RESULT);
//   if (AdsManager::Instance().isLoaded(AdsType::GAME_RESULT)) AdsManager::Instance().ShowAd(...);
//
// Game facts come through AdsHost. Main thread only; the networks' callbacks
// reach it through the main-thread action queue.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "ads/AdsType.h"
#include "engine/core/Clock.h"
#include "engine/core/StaticRef.h"

struct AdConfigureStruct;
struct AdsConfigure;

class AdsManager {
public:
    static constexpr const char* PrefKey_DivideType = "adDivideType";
    static constexpr const char* PrefKey_GameResultAdsLevel = "GameResultAdsLevel";
    static constexpr const char* PrefKey_AdsConfigure = "adsNewConfigure";

    struct DivideTypeField {
        int value = -1;
    };
    // Plan override from "adDivideType": -1 none, 1 plan B, else plan A.
    inline static constexpr engine::StaticRef<DivideTypeField> divideType{};

    static AdsManager& Instance();

    EnumPlanType mPlanType = EnumPlanType::enumPlanA;
    EnumOSType mOsType = EnumOSType::android;
    std::map<AdsType, engine::WallTime> mLastAdsShowTime;
    engine::WallTime mLastInterShowTime = engine::WallTime::min();

    // Once the user id answer is handled: the plan, a request for the ad
    // unit table, and the lock-screen limit for the notification plugin.
    void Init(EnumPlanType planType);

    // The server copy of the configuration, and a failed fetch of it.
    void OnLoadDataSuccess(const std::string& text);
    void OnLoadDataFaild();

    void LoadAds(AdsType slot);
    bool isLoaded(AdsType slot);
    void ShowAd(AdsType slot);
    void HideAds(AdsType slot);
    void ClearAds();

    void updateLastAdsShowTime(AdsType slot);
    void setLastAdsShowLevel();
    int getLastAdsShowLevel() const;

    // The level-list rule of the level-result ad at the current level.
    bool checkResultAdsLevelAllow() const;
    // Plan B's draw: true when the second network's native ad is to be requested.
    bool DrawSecondNetwork() const;
    // The ad unit id of a slot on a network in the current plan.
    std::optional<std::string> AdId(AdsType slot, EnumAdSource source) const;

private:
    void LoadFullScreen(AdsType slot);
    bool FullScreenReady(AdsType slot) const;
    bool ShownWithin(AdsType slot, double seconds) const;
    bool IntervalPassed() const;
    bool LoadedResult(const AdsConfigure& config);
    bool VideoSlotAllowed(AdsType slot, const AdConfigureStruct& record) const;
    void LogInter(AdsType slot, bool second, bool show) const;
    static std::string LevelKey(int languageIndex);
};
