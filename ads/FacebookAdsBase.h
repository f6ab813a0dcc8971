// One native-ad placement of the second network: two native-ad objects used
// in turn, so a fresh ad loads into the idle one while the current one may
// still be on screen.
//
//   FacebookAdsBase base(placementId);
//   base.ChangeAds();   // request into the idle object
//
// Owned by its slot's loader. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/platform/AdNetwork.h"

class FacebookAdsBase {
public:
    struct NativeAd {
        engine::platform::AdId id = 0;
        bool shown = false;
        bool impressionLogged = false;
    };

    explicit FacebookAdsBase(std::string placementId);

    // Releases the idle object and loads a new ad into it; onLoaded runs on the
    // main thread once it has loaded.
    void ChangeAds(std::function<void()> onLoaded);
    // The fresh ad becomes the current one.
    void SwitchToFresh();
    NativeAd& Current() { return m_ads[m_current]; }
    const NativeAd& Current() const { return m_ads[m_current]; }
    const std::string& PlacementId() const { return m_placementId; }

    bool loaded = false;

private:
    std::string m_placementId;
    std::array<NativeAd, 2> m_ads{};
    std::size_t m_current = 0;
};
