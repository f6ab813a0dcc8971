// What the ad layer needs from the game above it: the configuration, the
// player's levels, the main-thread action queue and a host for delayed shows,
// the play report's counters and the coin flight a video pays. The screen
// framework implements it
// and registers itself as the class-wide instance; without one nothing is
// requested or shown.
//
//   if (AdsHost* host = AdsHost::instance) host->RunOnMainThread([] { ... });
//
// Main thread only, except RunOnMainThread.
#pragma once

#include <functional>
#include <string>

#include "ads/AdsType.h"
#include "engine/core/ClassInstance.h"
#include "services/AdsConfigure.h"

namespace engine {
class Object;
}

class AdsHost : public engine::ClassInstance<AdsHost> {
public:
    // Play-report counters the ads add to.
    enum class ReportCounter { show_inter, click_inter, click_reward, show_reward };

    // The loaded configuration, or nullptr.
    virtual const AdsConfigure* Configure() const = 0;
    // Keeps a server copy of the configuration and applies it.
    virtual void ReplaceConfigure(const std::string& text) = 0;
    // The highest unlocked and the current main level.
    virtual int MaxLevel() const = 0;
    virtual int CurrentLevel() const = 0;
    virtual int LanguageIndex() const = 0;
    // The daily login reward is waiting to be claimed.
    virtual bool DailyLoginWaiting() const = 0;
    // Plan B's weights, with their fallbacks.
    virtual int WeightBAdmob() const = 0;
    virtual int WeightBFB() const = 0;

    // Any thread; the action runs on a later frame on the main thread.
    virtual void RunOnMainThread(std::function<void()> action) = 0;
    // The long-lived object that runs delayed shows.
    virtual engine::Object* RoutineHost() = 0;
    // The coin flight of a watched video.
    virtual void PayVideoReward() = 0;
    virtual void CountReport(ReportCounter counter) = 0;
    // Play-report time marks around a video.
    virtual void VideoStarted() = 0;
    virtual void VideoClosed() = 0;

protected:
    AdsHost() = default;
    ~AdsHost() = default;
};
