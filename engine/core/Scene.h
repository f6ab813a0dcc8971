// The scene: the object tree, its clocks, input, routines, delayed calls and
// tweens, and the one frame order they all run in. Tick(realDt) runs:
//   1. time      advance real time, game time (scaled, capped) and the frame count
//   2. input     fold the injected pointer and key events into this frame's state
//   3. start     Start on every enabled component not yet started
//   4. fixed     FixedUpdate for each fixed step due (accumulator of game time)
//   5. update    Update on every enabled component
//   6. routines  resume due routines, then run due delayed calls
//   7. tweens    advance every tween and sequence
//   8. postFrame hooks (the game drains its main-thread action queue here)
//   9. safe point  destroy objects and remove components marked for it
//  10. draw      hooks (the front end renders)
//
//     engine::Scene scene;   scene.Root().CreateChild("Canvas");
//     while (running) scene.Tick(frameSeconds);
//
// The scene owns the root and so every object. Scene::Current() is the most
// recently made current scene (the newest by default). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/ObserverList.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Timer.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Scene {
public:
    // The clock defaults to the machine's; a given clock must outlive the scene.
    Scene();
    explicit Scene(const Clock& clock);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // Kept in the Context for the program's run (a restart keeps its scene).
    static Scene* Current();
    void MakeCurrent();

    Object& Root() { return *m_root; }
    Object* Find(std::string_view path) const { return m_root->Find(path); }

    Time& GetTime() { return m_time; }
    const Time& GetTime() const { return m_time; }
    Input& GetInput() { return m_input; }
    RoutineScheduler& Routines() { return m_routines; }
    TimerScheduler& Timers() { return m_timers; }
    TweenManager& Tweens() { return m_tweens; }
    const Clock& GetClock() const { return *m_clock; }
    void SetClock(const Clock& clock) { m_clock = &clock; }

    void Tick(double realDeltaSeconds);

    // Application events from the front end, passed to every live component.
    void ApplicationPause(bool paused);
    void ApplicationQuit();
    bool ApplicationPaused() const { return m_paused; }
    // Asked by the game (for example on Back at the main screen); the front end exits.
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }

    ObserverList<>& PostFrameHooks() { return m_postFrame; }
    ObserverList<>& DrawHooks() { return m_draw; }

    // Object internals: deferred destruction and removal.
    void ScheduleDestroy(Object& object);
    void ScheduleRemoval(Component& component);
    // Runs the safe point now; Tick calls it.
    void FlushDestroyed();

private:
    void CollectBehaviours(Object& object);
    void ForEachComponent(Object& object, const std::function<void(Component&)>& visit);
    void TearDown(Object& object);
    void RunSafely(const char* stage, const std::function<void()>& step);

    const Clock* m_clock;
    Time m_time;
    Input m_input;
    RoutineScheduler m_routines;
    TimerScheduler m_timers;
    TweenManager m_tweens;
    ObserverList<> m_postFrame;
    ObserverList<> m_draw;
    std::unique_ptr<Object> m_root;
    std::vector<Component*> m_behaviours;
    std::vector<Handle<Object>> m_pendingDestroy;
    std::vector<Handle<Component>> m_pendingRemoval;
    bool m_paused = false;
    bool m_quitRequested = false;
};

}  // namespace engine
