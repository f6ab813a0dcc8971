/*
 * Runs coroutines on a scene that is stepped by hand, and checks when they resume, when they stop
 * and when their frames are freed. StartRoutine runs a body up to its first wait; later parts run
 * inside driver steps. Test routines report through a shared Probe or a log of strings, which the
 * test reads between steps. Endings come from the owner, the handle, a parent routine, an
 * exception or a removed component, and afterwards the checks look for leftovers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/support/SceneDriver.h"

namespace engine {
namespace {

using test::SceneDriver;

// Counts how often its body ran and whether its frame was freed.
struct Probe {
    int steps = 0;
    bool finished = false;
    int framesFreed = 0;
};

// Lives as a local in a coroutine body, so its destructor runs when the body returns, when an
// exception leaves it, or when the suspended frame is destroyed. A count of exactly 1 therefore
// shows that the frame's locals were released once.
struct FreeMarker {
    // Shared, so the probe outlives the frame and can still be read after the routine is gone.
    std::shared_ptr<Probe> probe;
    ~FreeMarker() { ++probe->framesFreed; }
};

// Waits before each step, so steps equals the number of waits that have ended. Takes probe by
// value because parameters are copied into the frame and must stay valid across suspensions.
// finished stays false if the routine is stopped early.
Routine Ticker(std::shared_ptr<Probe> probe, float interval, int count) {
    FreeMarker marker{probe};
    for (int i = 0; i < count; ++i) {
        co_await WaitForSeconds{interval};
        ++probe->steps;
    }
    probe->finished = true;
}

TEST(Routine, RunsToItsFirstWaitAtOnceAndResumesOnGameTime) {
    SceneDriver driver;
    auto probe = std::make_shared<Probe>();
    Object& owner = driver.Root().CreateChild("owner");
    const RoutineHandle h = owner.StartRoutine(Ticker(probe, 1.0f, 2));
    EXPECT_TRUE(h.Running());

    // 44 frames make 44/45 s, just short of the one-second wait.
    driver.Step(44);
    EXPECT_EQ(probe->steps, 0);
    driver.Step(1);  // 45 frames of 1/45 s make one second
    EXPECT_EQ(probe->steps, 1);
    driver.StepSeconds(1);
    EXPECT_TRUE(probe->finished);
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(probe->framesFreed, 1);
}

TEST(Routine, StopsAndFreesItsFrameWhenItsOwnerIsDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        std::function<void(Object&)> end;
    };
    // Each entry ends the routine by another path. Deactivating the parent leaves the owner's own
    // flag alone, so the stop has to reach down the tree. The last entry goes through the owner's
    // StopAllRoutines; Stop on a handle is used in a later test.
    const Case cases[] = {
        {"owner deactivated", [](Object& o) { o.SetActive(false); }},
        {"parent deactivated", [](Object& o) { o.Parent()->SetActive(false); }},
        {"owner destroyed", [](Object& o) { o.Destroy(); }},
        {"stopped by handle", [](Object& o) { o.StopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneDriver driver;
        auto probe = std::make_shared<Probe>();
        Object& owner = driver.Root().CreateChild("parent").CreateChild("owner");
        const RoutineHandle h = owner.StartRoutine(Ticker(probe, 0.1f, 100));
        // 0.25 s covers two waits of 0.1 s and part of a third, so the routine is suspended in
        // mid-wait when it is ended.
        driver.StepSeconds(0.25);
        const int before = probe->steps;
        EXPECT_EQ(before, 2);

        c.end(owner);
        // The checks follow a full frame, so a frame freed only at the end of the step passes too.
        driver.Step();
        EXPECT_FALSE(h.Running());
        EXPECT_EQ(probe->framesFreed, 1);
        // Another second would bring about ten more steps if the routine were still scheduled.
        driver.StepSeconds(1);
        EXPECT_EQ(probe->steps, before);
    }
}

TEST(Routine, RefusesAnInactiveOwner) {
    SceneDriver driver;
    auto probe = std::make_shared<Probe>();
    Object& owner = driver.Root().CreateChild("owner");
    owner.SetActive(false);
    // The use count is checked rather than framesFreed, because a body that never began has built
    // no marker to count.
    EXPECT_FALSE(owner.StartRoutine(Ticker(probe, 0.1f, 1)).Running());
    EXPECT_EQ(probe.use_count(), 1);  // the frame and its copy of the argument are gone
}

// Passes one kind of wait after another and logs each one it gets through. The flag is read again
// through the pointer on each poll, so the test steers the routine by changing it between steps.
Routine Waits(std::vector<std::string>* log, const bool* flag) {
    log->push_back("start");
    co_await NextFrame{};
    log->push_back("next frame");
    co_await WaitUntil{[flag] { return *flag; }};
    log->push_back("until");
    co_await WaitWhile{[flag] { return *flag; }};
    log->push_back("while");
    co_await WaitForSecondsRealtime{0.5f};
    log->push_back("realtime");
}

TEST(Routine, WaitsForFramesConditionsAndRealTime) {
    SceneDriver driver;
    std::vector<std::string> log;
    bool flag = false;
    driver.Root().CreateChild("o").StartRoutine(Waits(&log, &flag));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    driver.Step();
    EXPECT_EQ(log.back(), "next frame");
    // The flag is still false, so three more frames must not get past WaitUntil.
    driver.Step(3);
    EXPECT_EQ(log.back(), "next frame");
    flag = true;
    driver.Step();
    EXPECT_EQ(log.back(), "until");
    // The routine now sits in WaitWhile, which held it because the flag was true when it was
    // reached.
    flag = false;
    driver.Step();
    EXPECT_EQ(log.back(), "while");

    // Real time runs on while game time stands still.
    driver.GetScene().GetTime().SetTimeScale(0);
    driver.StepSeconds(0.5);
    EXPECT_EQ(log.back(), "realtime");
}

TEST(Routine, GameTimeWaitsStopWithTheTimeScale) {
    SceneDriver driver;
    auto probe = std::make_shared<Probe>();
    driver.Root().CreateChild("o").StartRoutine(Ticker(probe, 0.5f, 1));
    driver.GetScene().GetTime().SetTimeScale(0);
    // Two seconds of frames pass without any game time, so the 0.5 s wait has not moved on.
    driver.StepSeconds(2);
    EXPECT_EQ(probe->steps, 0);
    driver.GetScene().GetTime().SetTimeScale(1);
    driver.StepSeconds(0.5);
    EXPECT_EQ(probe->steps, 1);
}

Routine Child(std::vector<std::string>* log, float wait) {
    log->push_back("child start");
    co_await WaitForSeconds{wait};
    log->push_back("child end");
}

// Awaiting a routine starts it at once, inside the parent's own run, and the parent goes on when
// it returns. The second child waits 0 seconds, to show that even this takes a frame.
Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    co_await Child(log, 0.2f);
    log->push_back("after child");
    co_await Child(log, 0);
    log->push_back("parent end");
}

TEST(Routine, AwaitsNestedRoutinesAndResumesInTheSameFrame) {
    SceneDriver driver;
    std::vector<std::string> log;
    driver.Root().CreateChild("o").StartRoutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    // 0.2 s is nine frames. In the ninth the child ends, the parent resumes and the second child
    // starts, without a frame lost between them.
    driver.StepSeconds(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end",
                                             "after child", "child start"}));
    // The zero wait ends here; had it not suspended, "parent end" would already be in the list
    // above.
    driver.Step();
    EXPECT_EQ(log.back(), "parent end");
}

// Awaits a routine that was started on its own: the handle only watches for its end and does not
// run it as a child.
Routine WaitFor(RoutineHandle other, std::vector<std::string>* log) {
    co_await other;
    log->push_back("other ended");
}

TEST(Routine, AwaitsAnotherRoutineByHandleAndStoppingTheParentStopsItsChild) {
    SceneDriver driver;
    std::vector<std::string> log;
    Object& o = driver.Root().CreateChild("o");
    const RoutineHandle other = o.StartRoutine(Child(&log, 0.3f));
    o.StartRoutine(WaitFor(other, &log));
    driver.StepSeconds(0.3);
    // One more frame lets the waiting routine notice that the other has ended.
    driver.Step();
    EXPECT_EQ(log.back(), "other ended");

    log.clear();
    const RoutineHandle parent = o.StartRoutine(Parent(&log));
    // The parent is suspended inside its first child. If that child lived on, "child end" would be
    // logged after 0.2 s.
    parent.Stop();
    driver.StepSeconds(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    EXPECT_EQ(driver.GetScene().Routines().Count(), 0u);
}

// The exception unwinds the body, so marker counts the release as it would for a normal return.
Routine Throws(std::shared_ptr<Probe> probe) {
    FreeMarker marker{probe};
    co_await NextFrame{};
    throw std::runtime_error("broken routine");
}

TEST(Routine, AnEscapingExceptionEndsTheRoutineAndTheFrameGoesOn) {
    SceneDriver driver;
    auto probe = std::make_shared<Probe>();
    auto other = std::make_shared<Probe>();
    Object& o = driver.Root().CreateChild("o");
    const RoutineHandle h = o.StartRoutine(Throws(probe));
    // Its zero waits give one step per frame. Three steps in three frames show that the frame in
    // which the other routine throws still serves this one.
    o.StartRoutine(Ticker(other, 0.0f, 3));
    driver.Step(3);
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(probe->framesFreed, 1);
    EXPECT_EQ(other->steps, 3);
}

Routine StopsItsOwner(Object* owner, std::shared_ptr<Probe> probe) {
    FreeMarker marker{probe};
    co_await NextFrame{};
    // This stops the routine while its own body is running. A running frame cannot be destroyed,
    // so the release has to wait for the next suspension; the line after this still uses probe
    // from the frame.
    owner->SetActive(false);
    ++probe->steps;
    co_await NextFrame{};
    ++probe->steps;
}

TEST(Routine, ARoutineMayDeactivateItsOwnOwner) {
    SceneDriver driver;
    auto probe = std::make_shared<Probe>();
    Object& o = driver.Root().CreateChild("o");
    o.StartRoutine(StopsItsOwner(&o, probe));
    driver.Step(3);
    // The step after SetActive counted, the one after the second wait did not.
    EXPECT_EQ(probe->steps, 1);
    EXPECT_EQ(probe->framesFreed, 1);
}

// A component whose member routine and delayed call use `this`.
class Pulse : public Component {
public:
    int beats = 0;
    int calls = 0;
    void Begin() {
        StartRoutine(Beat());
        Invoke([this] { ++calls; }, 0.5f);
    }

private:
    // Endless, so only a stop from outside ends it. The frame holds just the this pointer and does
    // not keep the component alive, so it must be gone before the component is freed.
    Routine Beat() {
        for (;;) {
            co_await NextFrame{};
            ++beats;
        }
    }
};

TEST(Routine, AComponentsRoutinesAndCallsEndWithTheComponent) {
    SceneDriver driver;
    Object& o = driver.Root().CreateChild("o");
    Pulse& removed = o.AddComponent<Pulse>();
    Pulse& kept = o.AddComponent<Pulse>();
    removed.Begin();
    kept.Begin();
    driver.Step(2);

    // Both components sit on the same object, which stays active, so the stop must go by
    // component. The reference is not used again, since the next step frees what it refers to.
    removed.Remove();
    driver.Step();  // the safe point frees it; its routine must not run on
    kept.StopAllRoutines();
    driver.StepSeconds(1);
    // Two frames before the removal and one after it, then StopAllRoutines.
    EXPECT_EQ(kept.beats, 3);
    EXPECT_EQ(kept.calls, 1);  // its own routines only: the call still came
    EXPECT_EQ(driver.GetScene().Routines().Count(), 0u);
    EXPECT_EQ(driver.GetScene().Timers().PendingCount(), 0u);
}

}  // namespace
}  // namespace engine
