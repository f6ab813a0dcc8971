// The ad layer on the simulated networks without the rest of the game: a
// scene with its simulated clock and the networks' overlay (which pumps
// them), a host that answers the game's questions from plain fields and keeps
// the actions handed to the main thread in its own queue, and an ad unit
// table with every slot on both networks in both plans.
//
//   AdsFixtureBase fixture;   fixture.Configure("sim:load=1");   fixture.Advance(2.0);
#pragma once

#include <map>
#include <optional>
#include <string>

#include "ads/AdsHost.h"
#include "engine/io/ActionQueue.h"
#include "engine/platform/AdNetwork.h"
#include "services/AdsConfigure.h"
#include "tests/support/SceneDriver.h"

class FakeAdsHost final : public AdsHost {
public:
    FakeAdsHost() { RegisterInstance(this); }

    std::optional<AdsConfigure> config = AdsConfigure{};
    int maxLevel = 10;
    int curLevel = 10;
    int language = 22;
    bool dailyWaiting = false;
    int weightFirst = 10;
    int weightSecond = 0;
    engine::Object* routineHost = nullptr;
    engine::ActionQueue queue;
    int rewardsPaid = 0;
    std::map<ReportCounter, int> counted;

    const AdsConfigure* Configure() const override { return config ? &*config : nullptr; }
    void ReplaceConfigure(const std::string& text) override {
        config = AdsConfigure::FromJsonText(text);
    }
    int MaxLevel() const override { return maxLevel; }
    int CurrentLevel() const override { return curLevel; }
    int LanguageIndex() const override { return language; }
    bool DailyLoginWaiting() const override { return dailyWaiting; }
    int WeightBAdmob() const override { return weightFirst; }
    int WeightBFB() const override { return weightSecond; }
    void RunOnMainThread(std::function<void()> action) override {
        queue.Enqueue(std::move(action));
    }
    engine::Object* RoutineHost() override { return routineHost; }
    void PayVideoReward() override { ++rewardsPaid; }
    void CountReport(ReportCounter counter) override { ++counted[counter]; }
    void VideoStarted() override {}
    void VideoClosed() override {}
};

class AdsFixtureBase {
public:
    AdsFixtureBase();

    // Networks from a settings text ("sim:fill=0.5,load=2"); the ad unit table.
    void Configure(const std::string& settings);
    // Frames for `seconds`, each draining what the networks handed over.
    void Advance(double seconds);
    engine::platform::AdNetwork& First() { return *engine::platform::AdNetworks::First(); }
    engine::platform::AdNetwork& Second() { return *engine::platform::AdNetworks::Second(); }

    engine::test::SceneDriver driver;
    FakeAdsHost host;
};
