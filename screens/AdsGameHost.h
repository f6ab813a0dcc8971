// The game as the ad layer sees it (AdsHost): the configuration holder, the
// level counters, the daily login, the play report, the coin flights, and
// the screen manager's action queue and object for what must run on the main
// thread or outlive a popup.
//
//   AdsGameHost host(uiManager.NeedRunInMainThread, uiManager.GetObject());
//
// Made by the screen manager, which outlives every ad callback's action.
// Main thread only, except RunOnMainThread.
#pragma once

#include "ads/AdsHost.h"
#include "engine/io/ActionQueue.h"

class AdsGameHost final : public AdsHost {
public:
    // Coins fly from the middle of the screen, with this many icons.
    static constexpr int kRewardCoinIcons = 5;
    static constexpr float kRewardFlightSeconds = 0.8f;

    AdsGameHost(engine::ActionQueue& queue, engine::Object& owner);
    AdsGameHost(const AdsGameHost&) = delete;
    AdsGameHost& operator=(const AdsGameHost&) = delete;

    const AdsConfigure* Configure() const override;
    void ReplaceConfigure(const std::string& text) override;
    int MaxLevel() const override;
    int CurrentLevel() const override;
    int LanguageIndex() const override;
    bool DailyLoginWaiting() const override;
    int WeightBAdmob() const override;
    int WeightBFB() const override;
    void RunOnMainThread(std::function<void()> action) override;
    engine::Object* RoutineHost() override { return &m_owner; }
    void PayVideoReward() override;
    void CountReport(ReportCounter counter) override;
    void VideoStarted() override;
    void VideoClosed() override;

private:
    engine::ActionQueue& m_queue;
    engine::Object& m_owner;
};
