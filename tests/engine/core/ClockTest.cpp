/*
 * Checks that clocks turn an instant into the right calendar fields, both for simulated time and
 * for the system clock. The simulated cases cross midnight, where date, weekday and day of the
 * year change together, and the system case uses the C library as its reference.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/Clock.h"
#include "tests/support/SceneDriver.h"

namespace engine {
namespace {

TEST(Clock, SimulatedClockCrossesMidnightInItsZone) {
    // Two hours east of UTC: local 23:59 on 31 December is 21:59 UTC.
    SimulatedClock clock(SimulatedClock::At(2000, 1, 1, 0, 0, 0), 2 * 3600);
    clock.SetLocal(2025, 12, 31, 23, 59, 0);
    EXPECT_EQ(clock.Local().Format(), "2025-12-31 23:59:00");
    EXPECT_EQ(clock.Utc().Format(), "2025-12-31 21:59:00");
    EXPECT_EQ(clock.Local().utcOffsetSeconds, 7200);

    // Two minutes after 23:59 is 00:01 in the next year. Weekdays count from Sunday as 0, so
    // Thursday is 4, and yearDay starts at 0.
    clock.Advance(std::chrono::minutes(2));
    const CalendarTime local = clock.Local();
    EXPECT_EQ(local.Format(), "2026-01-01 00:01:00");
    EXPECT_EQ(local.DateKey(), "20260101");
    EXPECT_EQ(local.weekday, 4);  // a Thursday
    EXPECT_EQ(local.yearDay, 0);
}

TEST(Clock, DriverClockAdvancesWithSimulatedFrames) {
    test::SceneDriver driver(SimulatedClock::At(2026, 3, 10, 23, 59, 0));
    EXPECT_EQ(&driver.GetScene().GetClock(), &driver.Clock());
    // Stepping frames must move the wall clock too: 120 simulated seconds carry 23:59 past
    // midnight.
    driver.StepSeconds(120);
    EXPECT_EQ(driver.GetScene().GetClock().Local().Format(), "2026-03-11 00:01:00");
}

TEST(Clock, SystemClockAgreesWithTheCLibrary) {
    const SystemClock& clock = SystemClock::Shared();
    const WallTime now = clock.Now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm expected{};
    localtime_r(&t, &expected);
    const CalendarTime local = clock.ToLocal(now);
    EXPECT_EQ(local.year, expected.tm_year + 1900);
    EXPECT_EQ(local.hour, expected.tm_hour);
    EXPECT_EQ(local.utcOffsetSeconds, expected.tm_gmtoff);
}

}  // namespace
}  // namespace engine
