// The local reminders left behind when the player goes away: the daily
// sign-in reminder at 10:00, the waiting reminder at noon on the next day
// (the third day once three have come due unanswered) and the answer
// reminder for the next word. The delay arithmetic is pure, on a local
// calendar time; the rest cancels, counts and registers through the
// notification service and the preference store.
//
//   ReminderSchedule::RegisterNotifys(scene.GetClock(), playScreenLoaded);
//   ReminderSchedule::WaitForDelaySeconds(now, 0);   // 20:30 -> 55800
//
// Main thread only.
#pragma once

#include "engine/core/Clock.h"

class ReminderSchedule {
public:
    static constexpr int DEFAULT_NOTIFY_TO_CD = 24;
    static constexpr const char* PrefKey_Notify1 = "notify1";
    static constexpr const char* PrefKey_Notify1Time = "notify1Time";

    // Cancels the three reminders and counts a waiting reminder that came due.
    static void clearNotify(const engine::Clock& clock);
    // The answer reminder needs the play screen: it names that screen's next word.
    static void RegisterNotifys(const engine::Clock& clock, bool playScreenLoaded);

    static int SignInDelaySeconds(const engine::CalendarTime& now, bool rewardAvailableToday);
    static int WaitForDelaySeconds(const engine::CalendarTime& now, int notify1);
    static int AnswerDelaySeconds(const engine::CalendarTime& now, int hours);
    // The answer reminder's hours: the configuration's, or the default without one.
    static int GetNotify2CD();

private:
    static void RegistDailySignInNotification(const engine::CalendarTime& now);
};
