// The rules around the daily puzzle that the level session needs: today's
// date text, whether today's puzzle is open, the finished flag per day and the
// daily counter. Class-wide values only; "now" comes from the scene's clock.
//
//   if (DailyController::isTodayAvailable()) session.mIsDaily = true;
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

    // The local date of now: year, "-", two-digit month, "-", two-digit day.
    static std::string getTodayDateString();
    // The configuration's daily start level when positive, else DEFAULT_START_LEVEL.
    static std::int32_t getStartLevel();
    static engine::CalendarTime Today();
    // A daily level exists for today and today is not marked finished.
    static bool isTodayAvailable();
    static void setFinishDate(const engine::CalendarTime& date);
    static bool isDateFinished(const engine::CalendarTime& date);
    static std::int32_t getCurrentDailyLevel();
    static void saveCurrentDailyLevel(std::int32_t n);
    static std::string getPrefKey_ShownProgress();
};
