/*
 * Turns time points into calendar fields, for the machine's clock and for one moved by hand. Both
 * go through whole seconds and a C tm structure, which FromTm copies out. The simulated clock
 * stores a UTC moment and shifts it by its offset to get local time.
 */
#include "engine/core/Clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

CalendarTime FromTm(const std::tm& tm, int offset) {
    CalendarTime c;
    // std::tm counts years from 1900 and months from 0, so 126 and 2 become 2026 and 3.
    c.year = tm.tm_year + 1900;
    c.month = tm.tm_mon + 1;
    c.day = tm.tm_mday;
    c.hour = tm.tm_hour;
    c.minute = tm.tm_min;
    c.second = tm.tm_sec;
    c.weekday = tm.tm_wday;
    c.yearDay = tm.tm_yday;
    c.utcOffsetSeconds = offset;
    return c;
}

std::time_t ToTimeT(WallTime moment) {
    // Floor rounds towards the past: half a second before 1970 gives -1, shown as 23:59:59, where
    // truncation would give 0.
    return std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(moment));
}

}  // namespace

std::string CalendarTime::Format() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return text;
}

std::string CalendarTime::DateKey() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
    return text;
}

CalendarTime Clock::ToUtc(WallTime moment) {
    const std::time_t t = ToTimeT(moment);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return FromTm(tm, 0);
}

std::int64_t Clock::UnixSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

WallTime SystemClock::Now() const {
    return std::chrono::system_clock::now();
}

CalendarTime SystemClock::ToLocal(WallTime moment) const {
    const std::time_t t = ToTimeT(moment);
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromTm(tm, static_cast<int>(tm.tm_gmtoff));
}

const SystemClock& SystemClock::Shared() {
    static const SystemClock clock{};
    return clock;
}

SimulatedClock::SimulatedClock(WallTime start, int utcOffsetSeconds)
    : m_now(start), m_utcOffset(utcOffsetSeconds) {}

CalendarTime SimulatedClock::ToLocal(WallTime moment) const {
    // With an offset of 3600, 23:30 UTC converts as 00:30 the next day, so the date rolls over
    // too.
    CalendarTime c = ToUtc(moment + std::chrono::seconds(m_utcOffset));
    c.utcOffsetSeconds = m_utcOffset;
    return c;
}

void SimulatedClock::SetLocal(int year, int month, int day, int hour, int minute, int second) {
    Set(At(year, month, day, hour, minute, second) - std::chrono::seconds(m_utcOffset));
}

void SimulatedClock::Advance(std::chrono::duration<double> step) {
    using Tick = std::chrono::system_clock::duration;
    const double ticks = std::chrono::duration<double, Tick::period>(step).count() + m_fraction;
    // Floor keeps the remainder from going negative: 2.75 ticks move 2 and keep 0.75; -0.25 moves
    // -1 and keeps 0.75.
    const double whole = std::floor(ticks);
    m_fraction = ticks - whole;
    m_now += Tick(static_cast<Tick::rep>(whole));
}

WallTime SimulatedClock::At(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
    // Added as durations, so hour 24 gives midnight of the next day.
    return WallTime{date} + hours{hour} + minutes{minute} + seconds{second};
}

}  // namespace engine
