// The seven-day login gift cycle, kept in the preference store.
//
//   DailyLoginController::init();   // once, when the configuration load starts
//
// Main thread only.
#pragma once

class DailyLoginController {
public:
    static constexpr const char* PrefKey_FirstLoginDate = "FirstLoginDate";

    // Records today (local date, time 00:00) as the first start, once.
    static void init();
};
