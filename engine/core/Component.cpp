/*
 * Runs the lifecycle hooks behind an exception guard and derives one effective enabled state from
 * the component's own flag, its removal or destruction, and its object's activity. OnEnable and
 * OnDisable fire only when that state flips. Removal disables at once and leaves the rest to the
 * scene, and destruction then stops the routines and delayed calls recorded here.
 */
#include "engine/core/Component.h"

#include <spdlog/spdlog.h>
#include <exception>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// A failing hook is logged and the frame goes on: one faulty component must
// not stop the game.
template <class F>
void Guard(const Component& component, const char* hook, F&& body) {
    // The second handler catches thrown values that do not derive from std::exception. Both
    // messages read the object's path, so hooks must run only while the component is attached.
    try {
        body();
    } catch (const std::exception& e) {
        spdlog::error("{} of a component on '{}' threw: {}", hook, component.GetObject().Path(),
                      e.what());
    } catch (...) {
        spdlog::error("{} of a component on '{}' threw an unknown exception", hook,
                      component.GetObject().Path());
    }
}

}  // namespace

Component::~Component() = default;

Scene& Component::GetScene() const {
    return m_object->GetScene();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    RefreshEnabledState();
}

void Component::Remove() {
    if (m_removing || !m_object) {
        return;
    }
    // Set before the refresh, so the effective state turns false and OnDisable runs now, and a
    // Remove called from inside that hook returns early.
    m_removing = true;
    RefreshEnabledState();
    GetScene().ScheduleRemoval(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (m_removing || m_destroyed) {
        spdlog::warn("routine not started: its component on '{}' is going", m_object->Path());
        return {};
    }
    // Finished handles are dropped on each start, which keeps the list from growing over a
    // long-lived component.
    std::erase_if(m_routines, [](const RoutineHandle& h) { return !h.Running(); });
    RoutineHandle handle = m_object->StartRoutine(std::move(routine));
    if (handle.Running()) {
        m_routines.push_back(handle);
    }
    return handle;
}

void Component::StopRoutine(const RoutineHandle& handle) {
    handle.Stop();
}

void Component::StopAllRoutines() {
    // The list is emptied before any handle is stopped, so code that runs during a stop cannot
    // alter the vector being walked.
    for (const RoutineHandle& handle : std::exchange(m_routines, {})) {
        handle.Stop();
    }
}

TimerHandle Component::Invoke(std::function<void()> call, float delaySeconds) {
    if (m_removing || m_destroyed) {
        spdlog::warn("delayed call not scheduled: its component on '{}' is going",
                     m_object->Path());
        return {};
    }
    std::erase_if(m_timers, [](const TimerHandle& h) { return !h.Pending(); });
    TimerHandle handle = m_object->Invoke(std::move(call), delaySeconds);
    if (handle.Pending()) {
        m_timers.push_back(handle);
    }
    return handle;
}

void Component::CancelAllInvokes() {
    for (const TimerHandle& handle : std::exchange(m_timers, {})) {
        handle.Cancel();
    }
}

void Component::RunAwake() {
    Guard(*this, "Awake", [this] { Awake(); });
}

void Component::RunStart() {
    // Set first, so Started() is already true inside Start and stays true if Start throws.
    m_started = true;
    Guard(*this, "Start", [this] { Start(); });
}

void Component::RunFixedUpdate(float dt) {
    Guard(*this, "FixedUpdate", [this, dt] { FixedUpdate(dt); });
}

void Component::RunUpdate(float dt) {
    Guard(*this, "Update", [this, dt] { Update(dt); });
}

void Component::RunDestroy() {
    if (m_destroyed) {
        return;
    }
    // OnDisable comes before OnDestroy. The destroyed flag is set between them, so OnDestroy can
    // no longer start routines or delayed calls; whatever OnDisable started is stopped below.
    ForceDisabled();
    m_destroyed = true;
    Guard(*this, "OnDestroy", [this] { OnDestroy(); });
    StopAllRoutines();
    CancelAllInvokes();
}

void Component::RunApplicationPause(bool paused) {
    Guard(*this, "OnApplicationPause", [this, paused] { OnApplicationPause(paused); });
}

void Component::RunApplicationQuit() {
    Guard(*this, "OnApplicationQuit", [this] { OnApplicationQuit(); });
}

void Component::RefreshEnabledState() {
    const bool want = m_enabled && !m_removing && !m_destroyed && m_object->ActiveInHierarchy();
    if (want == m_enabledState) {
        return;
    }
    // Stored before the hook runs, so an OnEnable that calls SetEnabled(false) sees the new state
    // and gets its OnDisable, nested inside.
    m_enabledState = want;
    if (want) {
        Guard(*this, "OnEnable", [this] { OnEnable(); });
    } else {
        Guard(*this, "OnDisable", [this] { OnDisable(); });
    }
}

// Skips the state calculation, so it disables even while the object is active, and leaves the
// component's own enabled flag as it was.
void Component::ForceDisabled() {
    if (m_enabledState) {
        m_enabledState = false;
        Guard(*this, "OnDisable", [this] { OnDisable(); });
    }
}

}  // namespace engine
