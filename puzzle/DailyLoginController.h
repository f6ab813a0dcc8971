// The seven-day login gift cycle, kept in the preference store: which day's
// gift is due today, if any. Dates are stored as local dates at 00:00 in
// CalendarTime::Format form.
//
//   DailyLoginController::init();   // once, when the configuration load starts
//   if (DailyLoginController::isDailyLoginAvailable())
//   ShowGift(DailyLoginController::getTodayIndex());
//
// Main thread only.
#pragma once

class DailyLoginController {
public:
    static constexpr int DAILY_LOGIN_MAX_DAY = 7;
    static constexpr const char* PrefKey_FirstLoginDate = "FirstLoginDate";
    static constexpr const char* PrefKey_LastPopupDate = "LastPopupDate";
    static constexpr const char* PrefKey_LastPopupIndex = "LastPopupIndex";

    // Records today (local date, time 00:00) as the first start, once.
    static void init();
    // Today is the day of the first start.
    static bool isFirstDay();
    // Index (0..6) of today's gift, or -1 when none is due.
    static int getTodayIndex();
    static bool isDailyLoginAvailable() { return getTodayIndex() >= 0; }
    // Records the gift of day `index` (0..6) as claimed today; other
    // indices change nothing. The claim is not reported to the game server
    // yet: that report's channel is not built.
    static void onFinishPop(int index);
};
