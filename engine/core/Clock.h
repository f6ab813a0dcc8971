// The wall clock: "now" as a UTC time point and as local calendar time with
// its time-zone offset. Injectable, so tests can stand at 23:59 and step over
// midnight.
//
//     engine::SimulatedClock clock(engine::SimulatedClock::At(2026, 3, 1, 23, 59, 0));
//     clock.Advance(std::chrono::minutes(2));  // clock.Local().day == 2
//
// The Scene holds a reference to one clock; its owner keeps it alive. Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace engine {

using WallTime = std::chrono::system_clock::time_point;

// Broken-down calendar time. month 1-12, weekday 0 = Sunday, yearDay 0-365.
struct CalendarTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;
    int yearDay = 0;
    int utcOffsetSeconds = 0;

    // "yyyy-MM-dd HH:mm:ss".
    std::string Format() const;
    // "yyyyMMdd", the form date keys use.
    std::string DateKey() const;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual WallTime Now() const = 0;
    // Local calendar time of a moment, in this clock's time zone.
    virtual CalendarTime ToLocal(WallTime moment) const = 0;

    CalendarTime Local() const { return ToLocal(Now()); }
    CalendarTime Utc() const { return ToUtc(Now()); }
    static CalendarTime ToUtc(WallTime moment);
    // Seconds since 1970-01-01 UTC.
    std::int64_t UnixSeconds() const;
};

// The machine's clock and time zone (localtime_r).
class SystemClock final : public Clock {
public:
    WallTime Now() const override;
    CalendarTime ToLocal(WallTime moment) const override;
    static const SystemClock& Shared();
};

// A clock that only moves when told to, in a fixed time zone.
class SimulatedClock final : public Clock {
public:
    explicit SimulatedClock(WallTime start = At(2026, 1, 1, 12, 0, 0), int utcOffsetSeconds = 0);

    WallTime Now() const override { return m_now; }
    CalendarTime ToLocal(WallTime moment) const override;

    void Set(WallTime moment) {
        m_now = moment;
        m_fraction = 0;
    }
    // Stands at a local calendar time of this clock's zone.
    void SetLocal(int year, int month, int day, int hour, int minute, int second);
    void Advance(std::chrono::duration<double> step);
    void SetUtcOffset(int seconds) { m_utcOffset = seconds; }
    int UtcOffset() const { return m_utcOffset; }

    // The UTC moment of a calendar time.
    static WallTime At(int year, int month, int day, int hour, int minute, int second);

private:
    WallTime m_now;
    // Ticks smaller than the clock's resolution, kept so that 45 frames of
    // 1/45 s add up to exactly one second.
    double m_fraction = 0;
    int m_utcOffset;
};

}  // namespace engine
