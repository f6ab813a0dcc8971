// The rules around the daily puzzle: today's date text, the regular level
// that unlocks it, whether it is offered at all and whether today's is still
// open, the finished flag per day and language, the daily counter and the key
// of the daily progress record. Class-wide values only; "now" is the local
// time of the scene's clock, so everything daily follows the day of the call.
//
//   if (DailyController::isDailyEnable() && DailyController::isTodayAvailable())
//       session.mIsDaily = true;                                 // then InitLevel()
//   std::string key = DailyController::getTodayDateString();   // "2018-03-05"
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Clock.h"

class DailyController {
public:
    static constexpr int DEFAULT_START_LEVEL = 6;
    static constexpr const char* PrefKey_CurrentDailyLevel = "PrefKey_CurrentDailyLevel";
    static constexpr const char* PrefKey_ShownProgress = "PrefKey_ShownProgress";
    static constexpr const char* FinishedSuffix = "_finished";

    // The local date of now: year, "-", two-digit month, "-", two-digit day.
    static std::string getTodayDateString();
    static engine::CalendarTime Today();
    // The configuration's daily start level when it is positive, else
    // DEFAULT_START_LEVEL.
    static std::int32_t getStartLevel();
    // Offered: "MaxLevel" has reached the start level and a daily level
    // exists for today (finished or not).
    static bool isDailyEnable();
    // A daily level exists for today and today is not marked finished.
    static bool isTodayAvailable();
    // The finished flag of a day, for the current language. Its key is the
    // day at midnight as "MM/dd/yyyy 00:00:00" (one fixed form, whatever the
    // device's culture; only ever compared with itself), "_finished" and the
    // language index: "03/05/2018 00:00:00_finished22".
    static std::string FinishedKey(const engine::CalendarTime& date);
    static void setFinishDate(const engine::CalendarTime& date);
    static bool isDateFinished(const engine::CalendarTime& date);
    static std::int32_t getCurrentDailyLevel();
    static void saveCurrentDailyLevel(std::int32_t n);
    static std::string getPrefKey_ShownProgress();
};
