// Rewarded videos from both networks for the two video slots: the second
// network's video is preferred; a first-network video is offered only once
// it has been loaded TIME_ADMOB_WAITFOR_FB seconds, giving the second network
// a chance. A video pays its coins when it is closed after it earned them;
// closed early it pays nothing.
//
//   RewardVideoManager::Instance().load(AdsType::FREE_HINT_ICON);
//   if (RewardVideoManager::Instance().isLoaded(AdsType::FREE_HINT_ICON)) ...showAd(...);
//
// Main thread only, except the reward flag the networks' threads set.
#pragma once

#include <atomic>
#include <limits>
#include <map>
#include <string>

#include "ads/AdsType.h"
#include "engine/platform/AdNetwork.h"

class RewardVideoManager {
public:
    static constexpr double TIME_ADMOB_WAITFOR_FB = 3.0;
    static constexpr const char* PrefKey_LastIconFreeTime = "lasticonfreetime";
    static constexpr const char* PrefKey_IconFreeTimes = "iconfreetimes";
    static constexpr const char* PrefKey_LastPopFreeTime = "lastpopfreetime";
    static constexpr const char* PrefKey_PopFreeTimes = "popfreetimes";

    static RewardVideoManager& Instance();

    bool isVideoShowing = false;
    std::atomic<bool> isVideoRewarded{false};
    double lastAdMobLoadedTime = std::numeric_limits<float>::max();

    // Videos that earned their reward, and those paid when closed.
    int videosCompleted = 0;
    int videosPaid = 0;

    void load(AdsType slot);
    bool isLoaded(AdsType slot);
    bool isAllLoaded(AdsType slot) const;
    void showAd(AdsType slot);

    // The slot's daily cap reached within a day of the cycle's first show.
    static bool CapReached(AdsType slot, int cap);
    static void CountDailyShow(AdsType slot);

private:
    struct Video {
        engine::platform::AdId id = 0;
        double loadBegan = 0;
        bool shown = false;
    };

    using Videos = std::map<std::string, Video>;

    void LoadOn(engine::platform::AdNetwork& network, EnumAdSource source, const std::string& id);
    bool Ready(const Videos& videos, EnumAdSource source, const std::string& id) const;
    void OnRewarded(EnumAdSource source);
    void OnClosed(EnumAdSource source, const std::string& id, bool rewarded);
    static engine::platform::AdNetwork* Network(EnumAdSource source);

    Videos m_admob, m_fb;
};
