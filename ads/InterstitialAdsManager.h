// The first network's full-screen ads, one per full-screen slot: requested,
// kept until shown once, released when closed. A loaded level-start or
// leave-level ad is shown by the delayed show routine on the ad host.
//
//   InterstitialAdsManager::Instance().Load(AdsType::GAME_EXIT);
//   if (InterstitialAdsManager::Instance().IsLoaded(AdsType::GAME_EXIT)) ...Show(...);
//
// Main thread only; the network's callbacks come back through the action queue.
#pragma once

#include <map>
#include <string>

#include "ads/AdsType.h"
#include "engine/core/StaticRef.h"
#include "engine/platform/AdNetwork.h"
#include "engine/routine/Routine.h"

class InterstitialAdsManager {
public:
    // Least seconds between two full-screen ads.
    static constexpr int InterCD = 60;
    struct BeginTimeField {
        double value = 0;
    };
    // Game-clock time of the last request.
    inline static constexpr engine::StaticRef<BeginTimeField> begintime{};

    static InterstitialAdsManager& Instance();

    // Requests one unless one is ready.
    void Load(AdsType slot);
    // Present, loaded and not yet shown.
    bool IsLoaded(AdsType slot) const;
    void Show(AdsType slot);
    // Waits the slot's configured delay, then shows it (level start, leave level).
    static engine::Routine ShowAdsDelay(AdsType slot);
    void StartShowAdsDelay(AdsType slot);

private:
    struct Interstitial {
        engine::platform::AdId id = 0;
        std::string unitId;
        bool shown = false;
    };

    void RequestAdmobAds(AdsType slot);
    void OnClosed(AdsType slot, engine::platform::AdId id);

    std::map<AdsType, Interstitial> m_ads;
};
