/*
 * Holds one interstitial per slot from request to close. Load requests when nothing is ready, Show
 * marks the ad as spent and starts the cool-downs, and OnClosed releases it. For GAME_START and
 * GAME_EXIT the cycle runs by itself: a finished load starts ShowAdsDelay, which calls
 * AdsManager::ShowAd, and a close requests the next ad. m_ads is changed on the main thread only,
 * so network callbacks queue their work through the host.
 */
#include "ads/InterstitialAdsManager.h"

#include <memory>

#include "ads/AdsClock.h"
#include "ads/AdsHost.h"
#include "ads/AdsManager.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/io/Log.h"
#include "services/SocialAppEvents.h"

namespace {

using engine::platform::AdNetworks;

void LogAppEvent(const char* name) {
    SocialAppEvents& events = SocialAppEvents::Instance();
    if (events.IsInitialized()) {
        events.LogAppEvent(name, 1.0f);
    }
}

}  // namespace

InterstitialAdsManager& InterstitialAdsManager::Instance() {
    return engine::Context::Current().Get<InterstitialAdsManager>();
}

void InterstitialAdsManager::Load(AdsType slot) {
    if (!IsLoaded(slot)) {
        RequestAdmobAds(slot);
    }
}

bool InterstitialAdsManager::IsLoaded(AdsType slot) const {
    const auto found = m_ads.find(slot);
    const engine::platform::AdNetwork* network = AdNetworks::First();
    // An ad can be shown once: the shown flag rules it out even if the network still reports it as
    // loaded.
    return found != m_ads.end() && network != nullptr && !found->second.shown &&
           network->StateOf(found->second.id) == engine::platform::AdNetwork::State::Loaded;
}

void InterstitialAdsManager::Show(AdsType slot) {
    engine::platform::AdNetwork* network = AdNetworks::First();
    if (!IsLoaded(slot) || network == nullptr) {
        return;
    }
    Interstitial& ad = m_ads.at(slot);
    // A refused show leaves no count and no cool-down, and the ad is not marked as spent.
    if (!network->Show(ad.id)) {
        return;
    }
    if (AdsHost* host = AdsHost::instance) {
        host->CountReport(AdsHost::ReportCounter::show_inter);
    }
    ad.shown = true;
    // Only the result slot's rule spaces ads by level, so only it records one.
    if (slot == AdsType::GAME_RESULT) {
        AdsManager::Instance().setLastAdsShowLevel();
    }
    AdsManager::Instance().updateLastAdsShowTime(slot);
}

void InterstitialAdsManager::RequestAdmobAds(AdsType slot) {
    begintime = AdsClock::GameNow();
    const auto id = AdsManager::Instance().AdId(slot, EnumAdSource::Admob);
    engine::log::Debug("RequestAdmobAds, id = {}", id.value_or(""));
    engine::platform::AdNetwork* network = AdNetworks::First();
    AdsHost* host = AdsHost::instance;
    if (!id || network == nullptr || host == nullptr) {
        return;
    }
    // Releasing the earlier ad keeps one per slot, whether it was shown, failed or is still
    // loading.
    if (const auto old = m_ads.find(slot); old != m_ads.end()) {
        network->Release(old->second.id);
    }
    // Callbacks arrive on the network's thread: they only hand work over.
    auto handle = std::make_shared<engine::platform::AdId>(0);
    engine::platform::AdListener listener;
    listener.onLoaded = [host, slot] {
        // A loaded result ad is not shown by itself; it waits for a ShowAd call.
        if (slot == AdsType::GAME_START || slot == AdsType::GAME_EXIT) {
            host->RunOnMainThread([slot] { Instance().StartShowAdsDelay(slot); });
        }
    };
    listener.onFailed = [](int code) { engine::log::Debug("Admob Load Failed ({})", code); };
    listener.onClicked = [host] {
        host->RunOnMainThread([host] { host->CountReport(AdsHost::ReportCounter::click_inter); });
    };
    listener.onClosed = [host, slot, handle] {
        // The id exists only after network->Load returns, while the listener must be built before
        // it; the shared handle carries the value across.
        const engine::platform::AdId closed = *handle;
        host->RunOnMainThread([slot, closed] { Instance().OnClosed(slot, closed); });
    };
    *handle = network->Load(engine::platform::AdFormat::Interstitial, *id, std::move(listener));
    m_ads[slot] = {*handle, *id, false};
}

void InterstitialAdsManager::OnClosed(AdsType slot, engine::platform::AdId id) {
    // Recorded again at the close, so the cool-down runs from here and not from the show. It
    // precedes the new request, whose finished load tries to show by itself and meets this
    // cool-down.
    AdsManager::Instance().updateLastAdsShowTime(slot);
    engine::log::Debug("OnAdClosed  adsType={}", static_cast<int>(slot));
    if (engine::platform::AdNetwork* network = AdNetworks::First()) {
        network->Release(id);
    }
    // The slot may hold a newer ad by now: with ad 7 closing and ad 8 stored, this step leaves the
    // entry for 8.
    if (const auto found = m_ads.find(slot); found != m_ads.end() && found->second.id == id) {
        m_ads.erase(found);
    }
    // The level that follows a result ad has already started (see
    // GameLevelController::StartNextLevel): the close only asks for the next ad.
    if (slot == AdsType::GAME_START || slot == AdsType::GAME_EXIT) {
        RequestAdmobAds(slot);
    }
}

void InterstitialAdsManager::StartShowAdsDelay(AdsType slot) {
    if (AdsHost* host = AdsHost::instance; host != nullptr && host->RoutineHost() != nullptr) {
        host->RoutineHost()->StartRoutine(ShowAdsDelay(slot));
    }
}

engine::Routine InterstitialAdsManager::ShowAdsDelay(AdsType slot) {
    const AdsHost* host = AdsHost::instance;
    const AdsConfigure* config = host != nullptr ? host->Configure() : nullptr;
    if (config == nullptr) {
        co_return;
    }
    // The leave-level wait is the result slot's delay, as configured for both.
    const int delay =
        slot == AdsType::GAME_EXIT ? config->gameResult.delayTime : config->startGame.delayTime;
    if (delay != 0) {
        co_await engine::WaitForSeconds{static_cast<float>(delay)};
    }
    // ShowAd checks the slot's conditions again, since cool-downs or the ad's state may have
    // changed during the wait.
    AdsManager::Instance().ShowAd(slot);
    LogAppEvent(slot == AdsType::GAME_EXIT ? "game_exit_inter" : "game_start_inter");
}
