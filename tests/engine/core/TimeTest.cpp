/*
 * Checks the scene's clock: how many fixed steps run for a given frame length, how the time scale
 * affects game time but not real time, and what a very long frame does. FixedCounter counts its
 * FixedUpdate calls, while the tests drive frames by hand through Tick or the scene driver.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/SceneDriver.h"

namespace engine {
namespace {

class FixedCounter : public Component {
public:
    int steps = 0;
    double lastFixedTime = 0;

protected:
    void FixedUpdate(float dt) override {
        ++steps;
        EXPECT_FLOAT_EQ(dt, GetScene().GetTime().FixedDeltaTime());
        lastFixedTime = GetScene().GetTime().GameTime();
    }
};

TEST(Time, FixedStepsPerSecondFollowTheFixedStep) {
    struct Case {
        double fixedStep;
        double frame;
        int perSecond;
    };
    // Frame and step lengths rarely divide evenly. At 45 frames a second, 10 seconds are 450
    // frames but 500 steps of 0.02 s, so some frames must run two.
    const Case cases[] = {
        {0.02, 1.0 / 45, 50},
        {0.05, 1.0 / 45, 20},
        {0.02, 1.0 / 30, 50},
        {0.05, 1.0 / 60, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.fixedStep << ", frame " << c.frame);
        test::SceneDriver driver;
        driver.SetFrameSeconds(c.frame);
        driver.GetScene().GetTime().SetFixedDeltaTime(c.fixedStep);
        auto& counter = driver.Root().CreateChild("c").AddComponent<FixedCounter>();
        driver.StepSeconds(10);
        EXPECT_EQ(counter.steps, 10 * c.perSecond);
        EXPECT_NEAR(counter.lastFixedTime, 10, 1e-6);
    }
}

TEST(Time, GameTimeScalesRealTimeDoesNot) {
    Scene scene;
    Time& time = scene.GetTime();
    EXPECT_EQ(time.TargetFrameRate(), 45);
    scene.Tick(0.1);
    time.SetTimeScale(0.5);
    scene.Tick(0.1);
    time.SetTimeScale(0);
    scene.Tick(0.1);
    // Game time adds 0.1, 0.05 and 0, real time three times 0.1. A paused frame still counts as a
    // frame.
    EXPECT_NEAR(time.GameTime(), 0.15, 1e-9);
    EXPECT_NEAR(time.UnscaledTime(), 0.3, 1e-9);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
    EXPECT_EQ(time.FrameCount(), 3);
}

TEST(Time, AStallDoesNotReplayABurstOfFixedSteps) {
    Scene scene;
    auto& counter = scene.Root().CreateChild("c").AddComponent<FixedCounter>();
    scene.Tick(5.0);
    // One third divided by 0.02 is 16.67, so 16 whole steps run instead of 250, while game time
    // still moves on by the full 5 seconds.
    EXPECT_EQ(counter.steps, 16);  // a third of a second at 0.02 s
    EXPECT_NEAR(scene.GetTime().GameTime(), 5.0, 1e-9);
}

}  // namespace
}  // namespace engine
