// The first network's banner at the bottom of the screen: requested while
// none is loaded or loading, shown once loaded, hidden while the native-ad
// popup is open.
//
//   BannerAdsManager::Instance().Load(unitId);
//
// Main thread only; the network's callbacks come back through the action queue.
#pragma once

#include <string>

#include "engine/platform/AdNetwork.h"

class BannerAdsManager {
public:
    static BannerAdsManager& Instance();

    // -1 none or failed, 0 loading, 1 loaded.
    int bannerViewLoaded = -1;

    void Load(const std::string& id);
    void Show();
    void Hide();
    bool IsLoaded() const { return bannerViewLoaded == 1; }

private:
    void RequestBanner(const std::string& id);

    engine::platform::AdId m_banner = 0;
};
