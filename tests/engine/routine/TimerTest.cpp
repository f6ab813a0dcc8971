/*
 * Checks delayed calls made through an object: they run inside driver steps in order of due time,
 * and are lost when the owner is deactivated or destroyed or the handle is cancelled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/SceneDriver.h"

namespace engine {
namespace {

using test::SceneDriver;

TEST(Timer, RunsOnceAfterItsDelayInDueOrder) {
    SceneDriver driver;
    std::vector<std::string> log;
    Object& o = driver.Root().CreateChild("o");
    // Queued with the longest delay first, so running in the order of the Invoke calls would fail.
    o.Invoke([&] { log.push_back("late"); }, 0.5f);
    o.Invoke([&] { log.push_back("early"); }, 0.2f);
    o.Invoke([&] { log.push_back("zero"); }, 0);
    // Even a zero delay does not run inside Invoke; it waits for the next step.
    EXPECT_TRUE(log.empty());

    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"zero"}));
    driver.StepSeconds(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "early"}));
    driver.StepSeconds(1);
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "early", "late"}));
}

TEST(Timer, IsDroppedWhenItsOwnerIsDeactivatedOrDestroyed) {
    SceneDriver driver;
    int calls = 0;
    Object& hidden = driver.Root().CreateChild("hidden");
    Object& destroyed = driver.Root().CreateChild("destroyed");
    Object& cancelled = driver.Root().CreateChild("cancelled");
    hidden.Invoke([&] { ++calls; }, 0.1f);
    destroyed.Invoke([&] { ++calls; }, 0.1f);
    const TimerHandle t = cancelled.Invoke([&] { ++calls; }, 0.1f);

    hidden.SetActive(false);
    destroyed.Destroy();
    t.Cancel();
    // No frame has passed since the deactivation, so the call must be dropped at that moment. A
    // check of the owner at the due time would find it active again.
    hidden.SetActive(true);  // reactivating does not bring the call back
    driver.StepSeconds(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(t.Pending());
    EXPECT_EQ(driver.GetScene().Timers().PendingCount(), 0u);
}

TEST(Timer, ACallMadeByACallWaitsForTheNextFrame) {
    SceneDriver driver;
    std::vector<long long> frames;
    Object& o = driver.Root().CreateChild("o");
    o.Invoke(
        [&] {
            frames.push_back(driver.GetScene().GetTime().FrameCount());
            o.Invoke([&] { frames.push_back(driver.GetScene().GetTime().FrameCount()); }, 0);
        },
        0);
    driver.Step(3);
    // The outer call runs in frame 1 and its zero-delay call in frame 2. Otherwise a call that
    // keeps queueing itself could hold up a frame forever. The third step shows that neither runs
    // twice.
    EXPECT_EQ(frames, (std::vector<long long>{1, 2}));
}

}  // namespace
}  // namespace engine
