/*
 * Computes when each reminder is due and swaps the pending ones for new ones. RegisterNotifys
 * first runs clearNotify, which cancels all three and settles whether the last waiting reminder
 * came due, then registers the sign-in, waiting and, if possible, answer reminders from one clock
 * reading. The two preference keys carry state between runs: how many waiting reminders came due,
 * and the local time at which the current one is due.
 */
#include "screens/ReminderSchedule.h"

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <string_view>

#include "engine/io/Prefs.h"
#include "engine/io/TextFormat.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/DailyLoginController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "services/NotificationManager.h"

namespace {

using Notify = NotificationManager::NotifiationName;

std::string Localised(std::string_view key) {
    return LocalizedLanguage::Instance().GetLocalStr(key, key);
}

// The stored form is CalendarTime::Format, fixed width, so texts compare in time order.
bool IsDateTimeText(const std::string& text) {
    static const std::regex form(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
    return std::regex_match(text, form);
}

int SecondsSinceMidnight(const engine::CalendarTime& now) {
    return now.hour * 3600 + now.minute * 60 + now.second;
}

}  // namespace

void ReminderSchedule::clearNotify(const engine::Clock& clock) {
    NotificationManager& notifications = NotificationManager::Instance();
    notifications.ClearNotifys(Notify::Answer);
    notifications.ClearNotifys(Notify::WaitFor);
    notifications.ClearNotifys(Notify::SignIn);
    engine::PrefStore& prefs = engine::Prefs();
    const std::string due = prefs.GetString(PrefKey_Notify1Time);
    // An empty or malformed text means no waiting reminder is pending. The shape is checked first
    // because the comparison is plain text order and would accept anything.
    if (!IsDateTimeText(due) || clock.Local().Format() < due) {
        return;
    }
    prefs.SetInt(PrefKey_Notify1, prefs.GetInt(PrefKey_Notify1) + 1);
    // Emptying the due time makes each reminder count once, however often this runs before the
    // next registration.
    prefs.SetString(PrefKey_Notify1Time, "");
    prefs.Save();
}

// Aims at 10:00 today, or at 10:00 tomorrow (24 + 10 = 34) when that hour has passed or today's
// reward is still available. At 07:30 with no reward available the result is 3 * 3600 - 1800 =
// 9000 seconds; with one available it is 27 * 3600 - 1800 = 95400.
int ReminderSchedule::SignInDelaySeconds(const engine::CalendarTime& now,
                                         bool rewardAvailableToday) {
    const int hours = now.hour < 10 && !rewardAvailableToday ? 10 - now.hour : 34 - now.hour;
    return hours * 3600 - now.minute * 60 - now.second;
}

// Counts from last midnight: 36 hours is noon tomorrow, 84 is noon three days on. At 20:30 with
// notify1 at 3 the result is 302400 - 73800 = 228600 seconds.
int ReminderSchedule::WaitForDelaySeconds(const engine::CalendarTime& now, int notify1) {
    // Whole seconds: in fractional hours some times fall a second short of noon.
    const int hours = notify1 < 3 ? 36 : 84;
    return hours * 3600 - SecondsSinceMidnight(now);
}

int ReminderSchedule::AnswerDelaySeconds(const engine::CalendarTime& now, int hours) {
    // A due hour from 0 to 7 is moved to 8, keeping the minutes. At 02:40 with 24 hours the due
    // hour is 2, so 6 hours are added and the reminder falls at 08:40 the next day.
    const int dueHour = (now.hour + hours) % 24;
    if (dueHour < 8) {
        hours += 8 - dueHour;
    }
    return hours * 3600;
}

int ReminderSchedule::GetNotify2CD() {
    const auto& config = JsonManager::Instance().adsConfigure;
    // Of the two configured values the longer one wins; the default applies only when no
    // configuration is present.
    return config ? std::max(config->notify2CD, config->notify2CD2) : DEFAULT_NOTIFY_TO_CD;
}

void ReminderSchedule::RegistDailySignInNotification(const engine::CalendarTime& now) {
    const int delay = SignInDelaySeconds(now, DailyLoginController::isDailyLoginAvailable());
    NotificationManager::Instance().RegisterNotify(
        Notify::SignIn, Localised("word_vantor"),
        engine::FormatText(Localised("notification_daliy_sign_in"), {"\u2728", "\u2728"}), delay,
        true);
}

void ReminderSchedule::RegisterNotifys(const engine::Clock& clock, bool playScreenLoaded) {
    // This must come before the due time is overwritten below, or a reminder that came due would
    // go uncounted. It also updates the count read for the new delay: a third one coming due now
    // already selects the 84-hour wait.
    clearNotify(clock);
    // One reading in whole seconds: every delay and the stored due time count from it.
    const engine::WallTime moment = std::chrono::floor<std::chrono::seconds>(clock.Now());
    const engine::CalendarTime now = clock.ToLocal(moment);
    RegistDailySignInNotification(now);

    engine::PrefStore& prefs = engine::Prefs();
    const int waitDelay = WaitForDelaySeconds(now, prefs.GetInt(PrefKey_Notify1));
    // Stored in the same local text form that clearNotify compares with, and from the same moment
    // the delay counts from.
    prefs.SetString(PrefKey_Notify1Time,
                    clock.ToLocal(moment + std::chrono::seconds(waitDelay)).Format());
    prefs.Save();
    NotificationManager& notifications = NotificationManager::Instance();
    notifications.RegisterNotify(Notify::WaitFor, Localised("word_vantor"),
                                 Localised("good_job_waiting_for_complate"), waitDelay, false);

    const std::string& nextWord = GameLevelController::Instance().nextWord;
    // Leaving here drops only the answer reminder; the other two are already registered.
    if (!playScreenLoaded || nextWord.empty()) {
        return;
    }
    notifications.RegisterNotify(Notify::Answer, Localised("word_vantor"),
                                 engine::FormatText(Localised("would_be_answer"), {nextWord}),
                                 AnswerDelaySeconds(now, GetNotify2CD()), true);
}
