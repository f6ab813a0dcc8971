/*
 * Checks when component hooks run by having recorders append tagged names to a log that is
 * compared as a whole, so a missing, extra or misplaced call fails. Adding, enabling and disabling
 * act outside a tick, while starts and updates need one. Several tests clear the log after the
 * setup to leave only the hooks under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ClassInstance.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Writes each hook it receives to a log shared by reference, so entries of several recorders keep
// their true order. The tag tells them apart.
class Recorder : public Component {
public:
    Recorder(Log& log, std::string tag) : m_log(log), m_tag(std::move(tag)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate(float) override { Note("FixedUpdate"); }
    void Update(float) override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* hook) { m_log.push_back(m_tag + "." + hook); }
    Log& m_log;
    std::string m_tag;
};

// Runs frames of exactly one fixed step each, so every frame logs the same hooks.
constexpr double kFrame = 0.02;

TEST(Lifecycle, HooksRunInOrderOverALife) {
    Log log;  // outlives the scene, whose teardown still logs
    Scene scene;
    Object& object = scene.Root().CreateChild("o");
    object.AddComponent<Recorder>(log, "a");
    // Both hooks have run by the time AddComponent returns, before any tick.
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));

    scene.Tick(kFrame);
    scene.Tick(kFrame);
    // The next tick adds nothing while the object is inactive. Enabling it again repeats OnEnable
    // but not Start, and because Destroy follows at once, no further update is logged.
    object.SetActive(false);
    scene.Tick(kFrame);
    object.SetActive(true);
    object.Destroy();
    scene.Tick(kFrame);

    EXPECT_EQ(log,
              (Log{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.FixedUpdate",
                   "a.Update", "a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

// An inactive parent holds back OnEnable and Start but not Awake, which still runs when the
// component is added.
TEST(Lifecycle, StartWaitsForTheFirstActiveFrame) {
    Log log;  // outlives the scene, whose teardown still logs
    Scene scene;
    Object& parent = scene.Root().CreateChild("p");
    parent.SetActive(false);
    Object& child = parent.CreateChild("c");
    child.AddComponent<Recorder>(log, "c");
    scene.Tick(kFrame);
    EXPECT_EQ(log, (Log{"c.Awake"}));

    parent.SetActive(true);
    scene.Tick(kFrame);
    EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable", "c.Start", "c.FixedUpdate", "c.Update"}));
}

// Each phase passes over both objects before the next begins, so an Update can count on the other
// object's Start having run.
TEST(Lifecycle, AllStartsRunBeforeAnyUpdate) {
    Log log;  // outlives the scene, whose teardown still logs
    Scene scene;
    scene.Root().CreateChild("a").AddComponent<Recorder>(log, "a");
    scene.Root().CreateChild("b").AddComponent<Recorder>(log, "b");
    log.clear();
    scene.Tick(kFrame);
    EXPECT_EQ(
        log, (Log{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update"}));
}

TEST(Lifecycle, ComponentsDisabledOrRemovedStopUpdating) {
    Log log;  // outlives the scene, whose teardown still logs
    Scene scene;
    Object& object = scene.Root().CreateChild("o");
    Recorder& r = object.AddComponent<Recorder>(log, "r");
    // A handle rather than a plain pointer, because it can be tested after the component is gone.
    Handle<Recorder> handle = &r;
    scene.Tick(kFrame);
    log.clear();

    r.SetEnabled(false);
    scene.Tick(kFrame);
    EXPECT_EQ(log, (Log{"r.OnDisable"}));

    r.SetEnabled(true);
    r.Remove();
    // The lookup stops finding the component straight after Remove, before the tick that completes
    // the removal.
    EXPECT_NE(object.GetComponent<Recorder>(), &r);
    scene.Tick(kFrame);
    EXPECT_EQ(log, (Log{"r.OnDisable", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(object.ComponentCount(), 0u);
}

// Adds a component and destroys an object from inside Update.
class Spawner : public Component {
public:
    explicit Spawner(Log& log) : m_log(log) {}

protected:
    void Update(float) override {
        if (m_done) {
            return;
        }
        // Set before the changes, so they happen once. On a second run the victim would no longer
        // be there to find.
        m_done = true;
        GetObject().CreateChild("spawned").AddComponent<Recorder>(m_log, "s");
        GetObject().Find("victim")->Destroy();
    }

private:
    Log& m_log;
    bool m_done = false;
};

TEST(Lifecycle, ChangesDuringATickAreSafe) {
    Log log;  // outlives the scene, whose teardown still logs
    Scene scene;
    Object& object = scene.Root().CreateChild("o");
    object.CreateChild("victim").AddComponent<Recorder>(log, "v");
    object.AddComponent<Spawner>(log);
    // The spawned recorder gets Awake and OnEnable within the first tick, but its Start waits for
    // the second. The victim is gone when the first tick ends, so its last entries come before
    // that Start.
    scene.Tick(kFrame);
    scene.Tick(kFrame);

    EXPECT_EQ(object.Find("victim"), nullptr);
    EXPECT_NE(object.Find("spawned"), nullptr);
    // The victim's Update is skipped: it was marked for destruction before its turn.
    const Log expected{"v.Awake", "v.OnEnable",    "v.Start",     "v.FixedUpdate",
                       "s.Awake", "s.OnEnable",    "v.OnDisable", "v.OnDestroy",
                       "s.Start", "s.FixedUpdate", "s.Update"};
    EXPECT_EQ(log, expected);
}

TEST(Lifecycle, ApplicationEventsReachActiveComponents) {
    Log log;  // outlives the scene, whose teardown still logs
    Scene scene;
    scene.Root().CreateChild("a").AddComponent<Recorder>(log, "a");
    Object& hidden = scene.Root().CreateChild("h");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(log, "h");
    // Drops the setup entries, including the Awake of the hidden recorder, so that any later entry
    // tagged h would show an event reaching an inactive object.
    log.clear();

    scene.ApplicationPause(true);
    scene.ApplicationPause(false);
    scene.ApplicationQuit();
    EXPECT_EQ(log, (Log{"a.Pause", "a.Resume", "a.Quit"}));
    EXPECT_FALSE(scene.ApplicationPaused());
}

class Thrower : public Component {
protected:
    void Update(float) override { throw std::runtime_error("boom"); }
};

// The thrower is created first, so its exception comes before the recorder's Update. The recorder
// must still finish the frame, and the exception must not leave Tick.
TEST(Lifecycle, AThrowingComponentDoesNotStopTheFrame) {
    Log log;  // outlives the scene, whose teardown still logs
    Scene scene;
    scene.Root().CreateChild("t").AddComponent<Thrower>();
    scene.Root().CreateChild("r").AddComponent<Recorder>(log, "r");
    log.clear();
    scene.Tick(kFrame);
    EXPECT_EQ(log, (Log{"r.Start", "r.FixedUpdate", "r.Update"}));
}

class Screen : public Component, public ClassInstance<Screen> {
public:
    // Registers in the constructor, so the instance is set as soon as AddComponent returns.
    Screen() { RegisterInstance(this); }
};

TEST(Lifecycle, ClassInstanceClearsWhenItsObjectGoes) {
    Scene scene;
    Object& object = scene.Root().CreateChild("screen");
    Screen& screen = object.AddComponent<Screen>();
    EXPECT_EQ(Screen::instance, &screen);
    object.Destroy();
    // The tick carries out the destruction; after it the static pointer must be null rather than
    // point at a removed component.
    scene.Tick(kFrame);
    EXPECT_EQ(Screen::instance, nullptr);
}

}  // namespace
}  // namespace engine
