// The game's reaction to time passing and to the application going away and
// coming back: the banner reload every 180 s of real time and the
// once-a-minute analytics event; on pause the reminders and the interrupted
// play report; on resume the lock-screen hints, the daily-reward popup, the
// start-up ad after a long absence and the end of all notifications; on quit
// the report of a level left mid-play and the reminders. Also the clean-up of
// an older release's caches at start.
//
//   AppLifecycle lifecycle{ownerComponent, registry, playScreen};
//   lifecycle.Begin();                      // at creation
//   lifecycle.ReloadBannerWhenDue();        // every frame, then CountMinute()
//
// The routines run on the owner's object. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "screens/BaseUI.h"
#include "screens/ScreenRegistry.h"

class AppLifecycle {
public:
    static constexpr float kBannerReloadSeconds = 180.0f;
    static constexpr float kMinuteSeconds = 60.0f;
    static constexpr float kFreshmanPauseSeconds = 60.0f;
    static constexpr const char* PrefKey_Freshman = "freshman";

    // playScreen: the answer reminder waits for it to have loaded.
    AppLifecycle(engine::Component& owner, const ScreenRegistry& screens,
                 const engine::Handle<BaseUI>& playScreen)
        : m_owner(owner), m_screens(screens), m_playScreen(playScreen) {}

    // Seconds of real time since start.
    float lastLoadBannerTime = 0.0f;
    // Game seconds.
    float Day_beginTime1 = 0.0f;
    // Seconds of real time since start; -1 until the first pause.
    float LastPauseTime = -1.0f;

    // An older release's progress keys mean its level caches are stale.
    static void LegacyCleanUp();
    // Starts the first analytics minute now.
    void Begin();
    void ReloadBannerWhenDue();
    void CountMinute();

    void OnApplicationPause(bool paused);
    void OnApplicationQuit(bool playing);
    void LogicPause();
    void LogicResume();
    void RegisterNotifys() const;
    // After 0.2 s, the daily-reward popup when a gift is due and the level
    // pass is not showing.
    engine::Routine PopupDailyLoginUI();

private:
    void SendInterruptedReport(int levelType) const;
    float RealNow() const;

    engine::Component& m_owner;
    const ScreenRegistry& m_screens;
    const engine::Handle<BaseUI>& m_playScreen;
};
