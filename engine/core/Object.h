// A named node of the scene tree. Each object has a parent (only the scene's
// root has none), ordered children it owns, its own active flag, a
// transform, an optional layout rectangle and components. Routines and
// delayed calls run on an object and stop when it goes inactive.
//
//     engine::Object& panel = scene.Root().CreateChild("Panel");
//     panel.AddComponent<Fader>().StartRoutine(FadeIn(panel.GetHandle()));
//
// Ownership: a parent owns its children (std::unique_ptr), an object owns its
// components; everything else refers to objects through Handle. Destroy is
// deferred to the frame's safe point. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Timer.h"

namespace engine {

class Scene;
namespace detail {
struct RoutineState;
struct TimerState;
}  // namespace detail

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // "Canvas/PlayUI/Board", from the root's child down; for log lines.
    std::string Path() const;
    Scene& GetScene() const { return *m_scene; }
    Handle<Object> GetHandle() { return Handle<Object>(this); }
    const Lifetime& GetLifetime() const { return m_lifetime; }

    // Tree.
    Object* Parent() const { return m_parent; }
    Object& CreateChild(std::string name);
    // nullptr means the scene's root. Refused (false, with a warning) for the
    // root itself and for a parent inside this object's own subtree.
    bool SetParent(Object* parent, bool keepWorldPlacement = true);
    std::size_t ChildCount() const { return m_children.size(); }
    Object& Child(std::size_t index) const { return *m_children.at(index); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Path of child names below this object, "a/b/c"; nullptr when absent.
    // Neither lookup sees objects marked for destruction, so nothing picks up
    // a pointer that the next safe point would leave dangling.
    Object* Find(std::string_view path) const;
    // First descendant with this name, depth first.
    Object* FindDescendant(std::string_view name) const;
    // True when this object is `other` or lies below it.
    bool IsInside(const Object& other) const;

    // Activation.
    void SetActive(bool active);
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }

    // Transform, local to the parent. For an object with a layout rectangle the
    // local x and y follow from its anchored position and the parent's rectangle.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    float LocalRotation() const { return m_transform.localRotation; }
    void SetLocalRotation(float degrees) { m_transform.localRotation = degrees; }
    Vec3 LocalScale() const { return m_transform.localScale; }
    void SetLocalScale(Vec3 scale) { m_transform.localScale = scale; }
    void SetLocalScale(float uniform) { m_transform.localScale = {uniform, uniform, uniform}; }

    // World placement (the root's space).
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float degrees);
    Vec3 LossyScale() const;
    Affine2 LocalMatrix() const;
    Affine2 WorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Layout rectangle.
    RectTransform* GetRectTransform() { return m_rect ? &*m_rect : nullptr; }
    const RectTransform* GetRectTransform() const { return m_rect ? &*m_rect : nullptr; }
    // Adds one (keeping the current placement) or returns the existing one.
    RectTransform& AddRectTransform();
    Vec2 AnchoredPosition() const { return m_rect ? m_rect->anchoredPosition : Vec2{}; }
    void SetAnchoredPosition(Vec2 position);
    // The rectangle in this object's own space; empty without a layout rectangle.
    Rect LocalRect() const;
    // Bounds of the rectangle's corners in world space.
    Rect WorldRect() const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    // Self first, then descendants depth first; inactive objects skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    std::size_t ComponentCount() const { return m_components.size(); }

    // Routines and delayed calls owned by this object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    TimerHandle Invoke(std::function<void()> call, float delaySeconds);
    void CancelInvoke(const TimerHandle& handle);
    void CancelAllInvokes();

    // A deep copy of this object's subtree under `parent` (by default this
    // object's own parent): names, active flags, transforms, layout rectangles
    // and every component that can be cloned. The whole tree is built before
    // the copies' components wake, so Awake may find children by name.
    Object& Instantiate(Object* parent = nullptr) const;

    // Deferred: the object and its subtree go at the frame's safe point;
    // their routines and delayed calls stop now.
    void Destroy();
    bool IsDestroying() const { return m_destroying; }

    // Scheduler internals: remember work owned by this object.
    void TrackRoutine(const std::shared_ptr<detail::RoutineState>& state);
    void TrackTimer(const std::shared_ptr<detail::TimerState>& state);

private:
    friend class Scene;
    friend class Component;

    Object(Scene& scene, Object* parent, std::string name);
    Component& Attach(std::unique_ptr<Component> component);
    void RefreshHierarchy();
    Rect ParentLocalRect() const;
    Vec2 AnchorPoint() const;
    void StopOwnedWork();
    void MarkDestroying();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* m_scene;
    Object* m_parent;
    std::string m_name;
    std::vector<std::unique_ptr<Object>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Transform m_transform;
    std::optional<RectTransform> m_rect;
    std::vector<std::weak_ptr<detail::RoutineState>> m_routines;
    std::vector<std::weak_ptr<detail::TimerState>> m_timers;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroying = false;
    Lifetime m_lifetime;
};

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& component : m_components) {
        if (component->IsRemoving()) {
            continue;
        }
        if (T* found = dynamic_cast<T*>(component.get())) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
void Object::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return;
    }
    for (const auto& component : m_components) {
        if (T* found = dynamic_cast<T*>(component.get()); found && !component->IsRemoving()) {
            out.push_back(found);
            if (firstOnly) {
                return;
            }
        }
    }
    for (const auto& child : m_children) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->m_parent) {
        if (T* found = o->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine
