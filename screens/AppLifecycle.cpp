/*
 * Turns clock readings and the pause, resume and quit calls into ads, analytics events, reports
 * and reminders. Two checks run every frame, each against its own time mark. Unscaled time
 * measures the banner interval and the length of an absence, while game time measures the
 * analytics minutes and the end of a play report. Pausing leaves LastPauseTime behind, and
 * resuming compares it with the present to decide whether the absence was a long one.
 */
#include "screens/AppLifecycle.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "ads/AdsManager.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "puzzle/Blog.h"
#include "puzzle/DailyLoginController.h"
#include "screens/ReminderSchedule.h"
#include "screens/UIManager.h"
#include "services/NotificationManager.h"
#include "services/SocialAppEvents.h"

namespace {

constexpr std::array<const char*, 3> kLegacyLevelKeys = {"MaxLevel1", "MaxLevel2", "MaxLevel3"};
constexpr std::array<const char*, 7> kLegacyCacheFiles = {
    "FileNameEnglish.txt", "FileNameGerman.txt", "FileNameFrench.txt", "FileNameDenmark.txt",
    "FileNameSweden.txt",  "FileNameNorway.txt", "FileNameFinland.txt"};

}  // namespace

void AppLifecycle::LegacyCleanUp() {
    engine::PrefStore& prefs = engine::Prefs();
    // One non-zero level key is enough to mark old data. A key set to 0 counts as absent, which is
    // how the clean-up below keeps itself from running again.
    const bool legacy = std::any_of(kLegacyLevelKeys.begin(), kLegacyLevelKeys.end(),
                                    [&prefs](const char* key) { return prefs.GetInt(key) != 0; });
    if (!legacy) {
        return;
    }
    for (const char* file : kLegacyCacheFiles) {
        // The overload with an error code does not throw when a file cannot be removed, so the
        // remaining files still get their turn.
        std::error_code ignored;
        std::filesystem::remove(engine::DataFolder() / file, ignored);
    }
    // Cleared after the files: if the game ends in between, the keys are still set and the next
    // start repeats the clean-up.
    for (const char* key : kLegacyLevelKeys) {
        prefs.SetInt(key, 0);
    }
    prefs.Save();
}

float AppLifecycle::RealNow() const {
    return static_cast<float>(m_owner.GetScene().GetTime().UnscaledTime());
}

void AppLifecycle::Begin() {
    Day_beginTime1 = static_cast<float>(m_owner.GetScene().GetTime().GameTime());
}

void AppLifecycle::ReloadBannerWhenDue() {
    const float realNow = RealNow();
    // The mark starts at 0, so the first reload comes more than 180 s after start. It then moves
    // to the present time, so a long gap causes one reload and not several.
    if (realNow - lastLoadBannerTime > kBannerReloadSeconds) {
        lastLoadBannerTime = realNow;
        AdsManager::Instance().LoadAds(AdsType::BANNER);
    }
}

void AppLifecycle::CountMinute() {
    if (m_owner.GetScene().GetTime().GameTime() - Day_beginTime1 > kMinuteSeconds) {
        SocialAppEvents& events = SocialAppEvents::Instance();
        if (events.IsInitialized()) {
            events.LogAppEvent("Day_1min", 0.0f);
        }
        // Advances by exactly 60 s so that late frames do not add up: with a mark of 10, a call at
        // 70.3 moves it to 70 and the next minute ends past 130. The mark also moves when
        // analytics is not initialised, so that minute goes unreported.
        Day_beginTime1 += kMinuteSeconds;
    }
}

void AppLifecycle::OnApplicationPause(bool paused) {
    engine::log::Debug("OnApplicationPause  pauseStatus = {}", paused);
    if (paused) {
        LogicPause();
    } else {
        LogicResume();
    }
}

void AppLifecycle::OnApplicationQuit(bool playing) {
    if (playing) {
        SendInterruptedReport(3);
    }
    RegisterNotifys();
}

// The end time and level type must be in the report before it is uploaded.
void AppLifecycle::SendInterruptedReport(int levelType) const {
    Blog& blog = Blog::Instance();
    blog.endtime = static_cast<float>(m_owner.GetScene().GetTime().GameTime());
    blog.leveltype = levelType;
    blog.uploadGameLevelBlog(false);
}

void AppLifecycle::RegisterNotifys() const {
    ReminderSchedule::RegisterNotifys(m_owner.GetScene().GetClock(),
                                      static_cast<bool>(m_playScreen));
}

void AppLifecycle::LogicPause() {
    LastPauseTime = RealNow();
    RegisterNotifys();
    SendInterruptedReport(4);
}

void AppLifecycle::LogicResume() {
    NotificationManager::Instance().GetHintsAndResetIt();
    if (!DailyLoginController::isFirstDay()) {
        m_owner.StartRoutine(PopupDailyLoginUI());
    }
    // A negative mark means no pause has happened yet. The first absence of more than 60 s just
    // sets the freshman flag, and later ones load the ad: a pause at 100 and a resume at 150 do
    // neither.
    if (LastPauseTime >= 0.0f && RealNow() - LastPauseTime > kFreshmanPauseSeconds) {
        engine::PrefStore& prefs = engine::Prefs();
        if (prefs.GetInt(PrefKey_Freshman) == 0) {
            prefs.SetInt(PrefKey_Freshman, 1);
            prefs.Save();
        } else {
            engine::log::Debug("Load GAME_START ad");
            AdsManager::Instance().LoadAds(AdsType::GAME_START);
        }
    }
    NotificationManager::Instance().ClearNotifys(NotificationManager::NotifiationName::Any);
}

// The gift is checked before the wait, the screens after it, since popups may open or close in
// those 0.2 s. The routine uses this object's members after waiting, so the AppLifecycle must
// outlive it.
engine::Routine AppLifecycle::PopupDailyLoginUI() {
    engine::log::Debug("try  to  PopupDailyLoginUI,  getTodayIndex() = {}",
                       DailyLoginController::getTodayIndex());
    // A day past the end of a short gift list has nothing to claim.
    const bool available = DailyLoginController::isDailyLoginAvailable() &&
                           DailyLoginController::getTodayGift().has_value();
    co_await engine::WaitForSeconds{0.2f};
    // One that shows already is left to finish its opening.
    if (available && !m_screens.isPopupActive(UIManager::PopupLevelPassUIName) &&
        m_screens.Contains(UIManager::PopUpDailyRewardUIName) &&
        !m_screens.isPopupActive(UIManager::PopUpDailyRewardUIName)) {
        m_screens.Show(UIManager::PopUpDailyRewardUIName);
    }
}
