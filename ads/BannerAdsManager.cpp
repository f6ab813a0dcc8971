/*
 * Keeps one banner on the first network and tracks it in bannerViewLoaded. Load starts a request
 * only from the negative state; the callbacks then move the state on the main thread, and success
 * goes through AdsManager::ShowAd, which ends in Show.
 */
#include "ads/BannerAdsManager.h"

#include "ads/AdsHost.h"
#include "ads/AdsManager.h"
#include "engine/core/Context.h"
#include "engine/io/Log.h"

namespace {

using engine::platform::AdNetworks;

}  // namespace

BannerAdsManager& BannerAdsManager::Instance() {
    return engine::Context::Current().Get<BannerAdsManager>();
}

void BannerAdsManager::Load(const std::string& id) {
    if (bannerViewLoaded < 0) {
        RequestBanner(id);
    }
}

void BannerAdsManager::RequestBanner(const std::string& id) {
    engine::platform::AdNetwork* network = AdNetworks::First();
    AdsHost* host = AdsHost::instance;
    if (network == nullptr || host == nullptr) {
        return;
    }
    // Set before the request, so further Load calls are refused until a callback changes it. The
    // early return above leaves -1, which allows another try.
    bannerViewLoaded = 0;
    network->Release(m_banner);
    engine::platform::AdListener listener;
    listener.onLoaded = [host] {
        host->RunOnMainThread([] {
            // The state must change first: ShowAd asks isLoaded, which reads it.
            Instance().bannerViewLoaded = 1;
            engine::log::Debug("bannerView Load Success");
            AdsManager::Instance().ShowAd(AdsType::BANNER);
        });
    };
    listener.onFailed = [host](int) {
        host->RunOnMainThread([] {
            Instance().bannerViewLoaded = -1;
            engine::log::Debug("bannerView Load Failed");
        });
    };
    m_banner = network->Load(engine::platform::AdFormat::Banner, id, std::move(listener));
}

void BannerAdsManager::Show() {
    if (engine::platform::AdNetwork* network = AdNetworks::First(); network && IsLoaded()) {
        network->Show(m_banner);
    }
}

void BannerAdsManager::Hide() {
    if (engine::platform::AdNetwork* network = AdNetworks::First()) {
        network->HideBanner();
    }
}
