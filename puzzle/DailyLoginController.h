// The seven-day login gift cycle, kept in the preference store: which day's
// gift is due today, if any. Dates are the local dates of the scene's clock
// at 00:00, stored in CalendarTime::Format form; a stored date that does not
// read counts as long past. The cycle lives in the two "LastPopup" keys only,
// so a clock set back finds the last claim in its future and pays nothing
// until the day after it, then goes on with the next day of the cycle.
//
//   DailyLoginController::init();   // once, when the configuration load starts
//   if (DailyLoginController::isDailyLoginAvailable())
//       ShowGift(*DailyLoginController::getTodayGift());
//
// The screen manager listens to RequestPopup (the level session asks for the
// popup at level 7 and cannot reach the screens). Main thread only.
#pragma once

#include <optional>

#include "engine/core/ObserverList.h"
#include "puzzle/Blog.h"
#include "services/AdsConfigure.h"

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
    // The configured gift at today's index; nothing when none is due or the
    // list is shorter.
    static std::optional<DailyGiftStruct> getTodayGift();
    // Records the gift of day `index` (0..6) as claimed today and reports
    // the claim; other indices change nothing.
    static void onFinishPop(int index);
    // The claim report of day `index`, as the server receives it.
    static DailyRewardStruct BuildDailyRewardRecord(int index);

    // Asks whoever shows screens to offer today's gift.
    static void RequestPopup();
    static engine::ObserverList<>& PopupRequested();
};
