/*
 * Loads, shows and pays out rewarded videos, keeping per network a map from ad unit id to its one
 * current video. load fills both maps, isLoaded decides whether a video may be offered, and showAd
 * plays one and counts it towards the slot's daily cap in the preferences. The listener made in
 * LoadOn passes results to the main thread, where OnRewarded counts and logs the reward and
 * OnClosed releases the video, pays if it was earned and asks for the next load. Payment waits for
 * the close, so OnRewarded itself gives no coins.
 */
#include "ads/RewardVideoManager.h"

#include "ads/AdIDItemManager.h"
#include "ads/AdsClock.h"
#include "ads/AdsHost.h"
#include "ads/AdsManager.h"
#include "engine/core/Context.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "services/LogHelper.h"
#include "services/SocialAppEvents.h"

namespace {

using engine::platform::AdNetwork;
using engine::platform::AdNetworks;

constexpr double kOneDaySeconds = 24.0 * 3600.0;

// Events sent before the social service is initialized are dropped, not queued.
void LogAppEvent(const char* name, float value) {
    SocialAppEvents& events = SocialAppEvents::Instance();
    if (events.IsInitialized()) {
        events.LogAppEvent(name, value);
    }
}

void LogReward(EnumAdSource source, const char* admobValue, const char* fbValue) {
    if (source == EnumAdSource::Facebook) {
        LogHelper::LogFabricEvent(LogHelper::EVENT_AD_REWARD, LogHelper::FB_REWARD, fbValue);
    } else {
        LogHelper::LogFabricEvent(LogHelper::EVENT_AD_REWARD, LogHelper::ADMOB_REWARD, admobValue);
    }
}

struct CapKeys {
    const char* lastReset;
    const char* count;
};

// Only the shop-close slot has its own pair of keys; every other slot counts under the icon's
// pair.
CapKeys KeysFor(AdsType slot) {
    if (slot == AdsType::CLOSE_SHOP_FREE_HINT) {
        return {RewardVideoManager::PrefKey_LastPopFreeTime,
                RewardVideoManager::PrefKey_PopFreeTimes};
    }
    return {RewardVideoManager::PrefKey_LastIconFreeTime,
            RewardVideoManager::PrefKey_IconFreeTimes};
}

// Seconds since the cycle's first show, or nothing when no cycle is stored.
std::optional<double> CycleAge(AdsType slot) {
    const auto began = AdsClock::ParseUtc(engine::Prefs().GetString(KeysFor(slot).lastReset));
    if (!began) {
        return std::nullopt;
    }
    return AdsClock::SecondsBetween(*began, AdsClock::UtcNow());
}

}  // namespace

RewardVideoManager& RewardVideoManager::Instance() {
    return engine::Context::Current().Get<RewardVideoManager>();
}

AdNetwork* RewardVideoManager::Network(EnumAdSource source) {
    return source == EnumAdSource::Facebook ? AdNetworks::Second() : AdNetworks::First();
}

// With a cap of 3 and shows at 10:00, 11:00 and 12:00, the count is 3 and this stays true until
// 10:00 the next day. With no stored cycle it is false whatever the count says.
bool RewardVideoManager::CapReached(AdsType slot, int cap) {
    const std::optional<double> age = CycleAge(slot);
    return age && *age < kOneDaySeconds && engine::Prefs().GetInt(KeysFor(slot).count) >= cap;
}

void RewardVideoManager::CountDailyShow(AdsType slot) {
    const CapKeys keys = KeysFor(slot);
    engine::PrefStore& prefs = engine::Prefs();
    const std::optional<double> age = CycleAge(slot);
    // The day runs from the first show of a cycle, not from midnight. The first show after it has
    // passed stores a new start and sets the count to 1; shows in between leave the start alone.
    if (!age || *age > kOneDaySeconds) {
        prefs.SetString(keys.lastReset, AdsClock::FormatUtc(AdsClock::UtcNow()));
        prefs.SetInt(keys.count, 1);
    } else {
        prefs.SetInt(keys.count, prefs.GetInt(keys.count) + 1);
    }
    prefs.Save();
}

void RewardVideoManager::load(AdsType slot) {
    AdsManager& ads = AdsManager::Instance();
    // The networks are handled independently: one with no id for the slot or no network object is
    // skipped, and a video that is ready is kept.
    if (auto id = ads.AdId(slot, EnumAdSource::Admob); id && AdNetworks::First() != nullptr) {
        if (!Ready(m_admob, EnumAdSource::Admob, *id)) {
            LoadOn(*AdNetworks::First(), EnumAdSource::Admob, *id);
        }
    }
    if (auto id = ads.AdId(slot, EnumAdSource::Facebook); id && AdNetworks::Second() != nullptr) {
        if (!Ready(m_fb, EnumAdSource::Facebook, *id)) {
            LoadOn(*AdNetworks::Second(), EnumAdSource::Facebook, *id);
        }
    }
}

void RewardVideoManager::LoadOn(AdNetwork& network, EnumAdSource source, const std::string& id) {
    AdsHost* host = AdsHost::instance;
    if (host == nullptr) {
        return;
    }
    Videos& videos = source == EnumAdSource::Facebook ? m_fb : m_admob;
    // load comes here only when the id has no ready video, so the handle it may still hold is
    // given back before the map entry is overwritten below.
    if (const auto old = videos.find(id); old != videos.end()) {
        network.Release(old->second.id);
    }
    engine::platform::AdListener listener;
    // Captured by value in onLoaded, so the logged figure is the seconds from this request to the
    // main-thread handling of its load.
    const double began = AdsClock::GameNow();
    listener.onLoaded = [host, source, began] {
        host->RunOnMainThread([source, began] {
            if (source == EnumAdSource::Facebook) {
                engine::log::Debug("fb RewardedVideo ad loaded.");
                return;
            }
            Instance().lastAdMobLoadedTime = AdsClock::GameNow();
            LogAppEvent("Reward_ad", static_cast<float>(AdsClock::GameNow() - began));
            engine::log::Debug("reward video loaded");
        });
    };
    listener.onFailed = [source](int code) {
        if (source == EnumAdSource::Facebook) {
            engine::log::Debug("fb RewardedVideo ad failed to load with error: {}", code);
        } else {
            engine::log::Debug("reward video failed loaded");
        }
    };
    listener.onImpression = [source] {
        if (source == EnumAdSource::Facebook) {
            engine::log::Debug("fb RewardedVideo ad logged impression.");
        }
    };
    listener.onRewarded = [this, host, source] {
        // Set at once on the calling thread rather than in the queued action, so that an onClosed
        // that follows already sees it.
        isVideoRewarded = true;
        host->RunOnMainThread([source] { Instance().OnRewarded(source); });
    };
    listener.onClosed = [this, host, source, id] {
        // Reads and clears the flag in one atomic step, so one reward is passed on with one close
        // and the next video starts without it.
        const bool rewarded = isVideoRewarded.exchange(false);
        host->RunOnMainThread(
            [source, id, rewarded] { Instance().OnClosed(source, id, rewarded); });
    };
    // The id is the key, so two slots that share an ad unit also share its video.
    videos[id] = {network.Load(engine::platform::AdFormat::RewardedVideo, id, std::move(listener)),
                  began, false};
    LogReward(source, LogHelper::ADMOB_REWARD_REQUEST, LogHelper::FB_REWARD_REQUEST);
}

bool RewardVideoManager::Ready(const Videos& videos, EnumAdSource source,
                               const std::string& id) const {
    // A missing entry, a missing network, a video already shown and one in any state but Loaded
    // all count as not ready.
    const auto found = videos.find(id);
    const AdNetwork* network = Network(source);
    return found != videos.end() && network != nullptr && !found->second.shown &&
           network->StateOf(found->second.id) == AdNetwork::State::Loaded;
}

bool RewardVideoManager::isLoaded(AdsType slot) {
    AdsManager& ads = AdsManager::Instance();
    // A ready second-network video is offered at once; only the first network's video has to sit
    // out the wait below.
    if (auto id = ads.AdId(slot, EnumAdSource::Facebook);
        id && Ready(m_fb, EnumAdSource::Facebook, *id)) {
        return true;
    }
    const auto id = ads.AdId(slot, EnumAdSource::Admob);
    if (!id || !Ready(m_admob, EnumAdSource::Admob, *id)) {
        return false;
    }
    // Loaded at 100 s, the video is refused at 103 s, when the wait is exactly 3, and offered at
    // 103.5 s. Until a first load sets the time it holds the largest float, so the difference is
    // hugely negative and the test fails.
    const double waited = AdsClock::GameNow() - lastAdMobLoadedTime;
    engine::log::Debug("admob wait time = {}", waited);
    return waited > TIME_ADMOB_WAITFOR_FB;
}

bool RewardVideoManager::isAllLoaded(AdsType slot) const {
    AdsManager& ads = AdsManager::Instance();
    const auto admob = ads.AdId(slot, EnumAdSource::Admob);
    const auto fb = ads.AdId(slot, EnumAdSource::Facebook);
    return admob && fb && Ready(m_admob, EnumAdSource::Admob, *admob) &&
           Ready(m_fb, EnumAdSource::Facebook, *fb);
}

void RewardVideoManager::showAd(AdsType slot) {
    if (!isLoaded(slot)) {
        return;
    }
    AdsManager& ads = AdsManager::Instance();
    AdsHost* host = AdsHost::instance;
    LogAppEvent("reward_ad", 1.0f);
    host->CountReport(AdsHost::ReportCounter::click_reward);
    const auto fbId = ads.AdId(slot, EnumAdSource::Facebook);
    // Makes the same choice as isLoaded, second network first. If it has nothing ready, isLoaded
    // can only have passed on the first network's video, so that id exists and at() finds its
    // entry.
    const bool fb = fbId && Ready(m_fb, EnumAdSource::Facebook, *fbId);
    const std::string id = fb ? *fbId : *ads.AdId(slot, EnumAdSource::Admob);
    Video& video = (fb ? m_fb : m_admob).at(id);
    if (fb) {
        engine::log::Debug("RewardVideoManager  show fb, fbid = {}", id);
    } else {
        engine::log::Debug("RewardVideoManager  show AdMob, adMobId ={}", id);
    }
    // A refused show leaves the video unmarked and uses up none of the daily count.
    if (!Network(fb ? EnumAdSource::Facebook : EnumAdSource::Admob)->Show(video.id)) {
        return;
    }
    video.shown = true;
    host->VideoStarted();
    isVideoShowing = true;
    // Back to the starting value, so no first-network video is offered until another load sets the
    // time; it is one time for both slots.
    if (!fb) {
        lastAdMobLoadedTime = std::numeric_limits<float>::max();
    }
    LogReward(fb ? EnumAdSource::Facebook : EnumAdSource::Admob, LogHelper::ADMOB_REWARD_SHOW,
              LogHelper::FB_REWARD_SHOW);
    CountDailyShow(slot);
}

void RewardVideoManager::OnRewarded(EnumAdSource source) {
    engine::log::Debug(
        "{}", source == EnumAdSource::Facebook ? "fb RewardedVideo ad Complete." : "on got reward");
    ++videosCompleted;
    if (AdsHost* host = AdsHost::instance) {
        host->CountReport(AdsHost::ReportCounter::show_reward);
    }
    LogAppEvent("reward_ad", 0.0f);
    LogReward(source, LogHelper::ADMOB_REWARD_FINISH, LogHelper::FB_REWARD_FINISH);
}

void RewardVideoManager::OnClosed(EnumAdSource source, const std::string& id, bool rewarded) {
    engine::log::Debug("{}", source == EnumAdSource::Facebook ? "fb RewardedVideo ad close."
                                                              : "HandleOnAdClosed 1");
    AdsHost* host = AdsHost::instance;
    Videos& videos = source == EnumAdSource::Facebook ? m_fb : m_admob;
    // Erasing the entry makes Ready false for this id, so the LoadAds call below can request a new
    // video.
    if (const auto found = videos.find(id); found != videos.end()) {
        Network(source)->Release(found->second.id);
        videos.erase(found);
    }
    if (rewarded && host != nullptr) {
        ++videosPaid;
        host->PayVideoReward();
    }
    isVideoShowing = false;
    isVideoRewarded = false;
    if (host != nullptr) {
        host->VideoClosed();
    }
    // The callback knows only the ad unit id, so the slot is looked up from it; an unknown id is
    // treated as FREE_HINT_ICON.
    const AdIDItem* item = AdIDItemManager::Instance().getAdItem(id);
    const AdsType slot = item != nullptr && item->adType == AdsType::CLOSE_SHOP_FREE_HINT
                             ? AdsType::CLOSE_SHOP_FREE_HINT
                             : AdsType::FREE_HINT_ICON;
    AdsManager::Instance().LoadAds(slot);
    AdsManager::Instance().updateLastAdsShowTime(slot);
}
