// The reminder arithmetic: when each reminder falls, from the local time it
// is scheduled at.
#include "screens/ReminderSchedule.h"

#include <gtest/gtest.h>

#include <string>

#include "puzzle/JsonManager.h"

namespace {

// Checks three delay calculations and one configured value against hand-worked numbers. Each delay
// is the number of seconds from a local time on one fixed day to the moment a reminder falls, so
// the clock time plus the delay gives that moment.
engine::CalendarTime At(int hour, int minute) {
    engine::CalendarTime t;
    t.year = 2026;
    t.month = 12;
    t.day = 22;
    t.hour = hour;
    t.minute = minute;
    return t;
}

std::string Label(int hour, int minute, int arg) {
    return std::to_string(hour) + ":" + std::to_string(minute) + " with " + std::to_string(arg);
}

// The delay is in seconds; arg means something different in each test.
struct Case {
    int hour, minute, arg, delay;
};

TEST(ReminderSchedule, WaitingReminderFallsAtNoonOfTheNextOrThirdDay) {
    // At 20:30 with 0, 55800 s is 15.5 hours, noon tomorrow. From arg 3 on it is noon three days
    // later: 228600 s is 63.5 hours.
    for (const Case& c : {Case{20, 30, 0, 55800}, Case{20, 30, 3, 228600}, Case{14, 30, 2, 77400},
                          Case{14, 30, 3, 250200}, Case{0, 0, 0, 36 * 3600},
                          Case{23, 59, 5, 216060}, Case{13, 7, 3, 255180}}) {
        EXPECT_EQ(ReminderSchedule::WaitForDelaySeconds(At(c.hour, c.minute), c.arg), c.delay)
            << Label(c.hour, c.minute, c.arg);
    }
}

TEST(ReminderSchedule, SignInFallsTodayAtTenOnlyBeforeTenWithNothingWaiting) {
    // arg: whether today's reward is still available.
    for (const Case& c : {Case{9, 15, 0, 45 * 60}, Case{9, 15, 1, 24 * 3600 + 45 * 60},
                          Case{14, 30, 0, 19 * 3600 + 30 * 60}, Case{8, 15, 0, 3600 + 45 * 60},
                          Case{10, 0, 0, 24 * 3600}}) {
        // Ten o'clock sharp counts as past, hence a full day.
        EXPECT_EQ(ReminderSchedule::SignInDelaySeconds(At(c.hour, c.minute), c.arg != 0), c.delay)
            << Label(c.hour, c.minute, c.arg);
    }
}

// 18:00 plus 12 hours is 06:00, so two more are added; 12:00 plus 20 is exactly 08:00 and stays.
TEST(ReminderSchedule, AnswerDueBeforeEightMovesToEight) {
    // arg: the configured hours.
    for (const Case& c :
         {Case{4, 0, 24, 28 * 3600}, Case{22, 0, 12, 12 * 3600}, Case{18, 0, 12, 14 * 3600},
          Case{20, 0, 8, 12 * 3600}, Case{12, 0, 20, 20 * 3600}}) {
        EXPECT_EQ(ReminderSchedule::AnswerDelaySeconds(At(c.hour, c.minute), c.arg), c.delay)
            << Label(c.hour, c.minute, c.arg);
    }
}

TEST(ReminderSchedule, AnswerHoursComeFromTheConfiguration) {
    // Must come before the assignment below, which replaces the default.
    EXPECT_EQ(ReminderSchedule::GetNotify2CD(), ReminderSchedule::DEFAULT_NOTIFY_TO_CD);
    AdsConfigure config;
    config.notify2CD = 12;
    config.notify2CD2 = 24;
    JsonManager::Instance().adsConfigure = config;
    // notify2CD2 wins over notify2CD.
    EXPECT_EQ(ReminderSchedule::GetNotify2CD(), 24);
}

}  // namespace
