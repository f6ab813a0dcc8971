/*
 * Loads each fresh native ad into the entry not in use, then swaps the two on request.
 */
#include "ads/FacebookAdsBase.h"

#include "ads/AdsHost.h"

FacebookAdsBase::FacebookAdsBase(std::string placementId) : m_placementId(std::move(placementId)) {}

void FacebookAdsBase::ChangeAds(std::function<void()> onLoaded) {
    engine::platform::AdNetwork* network = engine::platform::AdNetworks::Second();
    AdsHost* host = AdsHost::instance;
    if (network == nullptr || host == nullptr) {
        return;
    }
    // With two entries, 1 - m_current is always the other one.
    NativeAd& idle = m_ads[1 - m_current];
    network->Release(idle.id);
    engine::platform::AdListener listener;
    listener.onLoaded = [host, onLoaded = std::move(onLoaded)] { host->RunOnMainThread(onLoaded); };
    idle = {network->Load(engine::platform::AdFormat::Native, m_placementId, std::move(listener)),
            false, false};
}

void FacebookAdsBase::SwitchToFresh() {
    // Call this after a load has finished: the former current ad becomes the idle one, which the
    // next ChangeAds releases.
    loaded = true;
    m_current = 1 - m_current;
}
