// Behaviour attached to an Object. Subclasses override the lifecycle hooks:
//   Awake       once, when added to its object;
//   OnEnable    whenever it becomes enabled with its object active in the
//               hierarchy (right after Awake if it already is);
//   Start       once, before its first fixed step or update;
//   FixedUpdate every fixed step; Update every frame (while enabled);
//   OnDisable   when it stops being enabled or its object goes inactive;
//   OnDestroy   once, when it or its object is destroyed;
//   OnApplicationPause(paused), OnApplicationQuit for every live component.
//
//     class Spinner : public engine::Component {
//         void Update(float dt) override { GetObject().SetLocalRotation(GetObject().LocalRotation()
//         + 90 * dt); } };
//
// Its Object owns it. An exception escaping a hook is logged, never lost.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Timer.h"

namespace engine {

class Object;
class Scene;

class Component {
public:
    Component() = default;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // For Object::Instantiate: a fresh copy of this component's settings (not
    // its running state), or nullptr when it cannot be copied (the default;
    // the copy then goes without it and the loss is logged). A copyable
    // component overrides it as
    //     std::unique_ptr<Component> Clone() const override { return std::make_unique<Cell>(*this);
    //     }
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Called on a copy once its whole subtree is built: points the links it
    // took over from the original (children, their components) at their
    // copies. `map` gives an object's copy, or the object itself when it lies
    // outside the copied subtree.
    using CloneMap = std::function<Object*(Object*)>;
    virtual void RelinkClone(const CloneMap& /*map*/) {}

    Object& GetObject() const { return *m_object; }
    Scene& GetScene() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, not removed, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return m_enabledState; }
    bool Started() const { return m_started; }

    // Deferred to the frame's safe point, like Object::Destroy.
    void Remove();
    bool IsRemoving() const { return m_removing; }

    // Routines and delayed calls run on this component's object, so they stop
    // when the object goes inactive; they also stop when this component is
    // removed or destroyed, so a member routine never outlives its `this`.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    // Only the routines this component started.
    void StopAllRoutines();
    TimerHandle Invoke(std::function<void()> call, float delaySeconds);
    void CancelAllInvokes();

    const Lifetime& GetLifetime() const { return m_lifetime; }

protected:
    // Copies the settings of a component, not its attachment or lifecycle state.
    Component(const Component& other) : m_enabled(other.m_enabled) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate(float /*fixedDeltaTime*/) {}
    virtual void Update(float /*deltaTime*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Object;
    friend class Scene;

    // Lifecycle entry points for Object and Scene: each guards its hook.
    void RunAwake();
    void RunStart();
    void RunFixedUpdate(float dt);
    void RunUpdate(float dt);
    void RunDestroy();
    void RunApplicationPause(bool paused);
    void RunApplicationQuit();
    // Fires OnEnable/OnDisable when the effective state changed.
    void RefreshEnabledState();
    void ForceDisabled();

    Object* m_object = nullptr;
    std::vector<RoutineHandle> m_routines;
    std::vector<TimerHandle> m_timers;
    Lifetime m_lifetime;
    bool m_enabled = true;
    bool m_enabledState = false;
    bool m_started = false;
    bool m_removing = false;
    bool m_destroyed = false;
};

}  // namespace engine
