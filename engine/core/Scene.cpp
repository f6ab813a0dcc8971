/*
 * Runs one scene: each Tick advances time and input, drives component hooks, then routines, timers
 * and tweens, and at last frees what was destroyed. Destroy requests are queued as handles and
 * carried out in FlushDestroyed, after the post-frame hook and before drawing, so objects stay in
 * memory while the frame's hooks run. The scene built or made current last is shared through the
 * context, and the destructor takes the tree down in the same order of teardown hooks first,
 * memory second.
 */
#include "engine/core/Scene.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <exception>

#include "engine/core/Context.h"

namespace engine {

namespace {

struct CurrentScene {
    Scene* scene = nullptr;
};

CurrentScene& Latest() {
    return Context::Current().Get<CurrentScene>(Context::Lifetime::Program);
}

}  // namespace

Scene* Scene::Current() {
    return Latest().scene;
}

void Scene::MakeCurrent() {
    Latest().scene = this;
}

Scene::Scene() : Scene(SystemClock::Shared()) {}

Scene::Scene(const Clock& clock)
    : m_clock(&clock),
      m_routines(m_time),
      m_timers(m_time),
      m_tweens(m_time),
      m_root(new Object(*this, nullptr, "")) {
    // Replaces any earlier scene as the current one; destroying this scene later does not bring
    // the earlier one back.
    MakeCurrent();
}

Scene::~Scene() {
    // Frames first: their locals may still refer to objects.
    m_routines.StopAll();
    m_timers.CancelAll();
    m_tweens.KillAll();
    // Called directly because Destroy refuses the root.
    m_root->MarkDestroying();
    TearDown(*m_root);
    m_root.reset();
    // An older scene that ends after a newer one was made must not clear the newer one's entry.
    if (Latest().scene == this) {
        Latest().scene = nullptr;
    }
}

void Scene::Tick(double realDeltaSeconds) {
    m_time.BeginFrame(realDeltaSeconds);
    m_input.BeginFrame();

    // A snapshot of raw pointers: components added during the hooks wait for the next tick.
    m_behaviours.clear();
    CollectBehaviours(*m_root);
    // Asked again before each call, since an earlier hook may have disabled or destroyed a
    // component in the list.
    const auto live = [](const Component* c) {
        return c->IsActiveAndEnabled() && !c->GetObject().IsDestroying();
    };
    for (Component* c : m_behaviours) {
        if (!c->Started() && live(c)) {
            c->RunStart();
        }
    }
    while (m_time.NextFixedStep()) {
        const float step = m_time.FixedDeltaTime();
        for (Component* c : m_behaviours) {
            // A component disabled before its Start and enabled again later in the frame has not
            // started, so it waits for the next tick.
            if (c->Started() && live(c)) {
                c->RunFixedUpdate(step);
            }
        }
    }
    m_time.EndFixedSteps();
    const float dt = m_time.DeltaTime();
    for (Component* c : m_behaviours) {
        if (c->Started() && live(c)) {
            c->RunUpdate(dt);
        }
    }
    m_behaviours.clear();

    m_routines.Update();
    m_timers.Update();
    m_tweens.Update();
    RunSafely("post-frame hook", [this] { m_postFrame.Notify(); });
    FlushDestroyed();
    RunSafely("draw hook", [this] { m_draw.Notify(); });
}

// An exception derived from std::exception ends only this step; the rest of the tick goes on.
void Scene::RunSafely(const char* stage, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        spdlog::error("{} threw: {}", stage, e.what());
    }
}

void Scene::CollectBehaviours(Object& object) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.m_components) {
        if (component->IsActiveAndEnabled()) {
            m_behaviours.push_back(component.get());
        }
    }
    for (const auto& child : object.m_children) {
        CollectBehaviours(*child);
    }
}

// Unlike CollectBehaviours, this includes disabled components. Handles are gathered first, so a
// visit may change the tree, and targets gone by their turn are skipped.
void Scene::ForEachComponent(Object& object, const std::function<void(Component&)>& visit) {
    std::vector<Handle<Component>> targets;
    const std::function<void(Object&)> collect = [&](Object& o) {
        if (!o.ActiveInHierarchy() || o.IsDestroying()) {
            return;
        }
        for (const auto& component : o.m_components) {
            if (!component->IsRemoving()) {
                targets.emplace_back(component.get());
            }
        }
        for (const auto& child : o.m_children) {
            collect(*child);
        }
    };
    collect(object);
    for (const auto& target : targets) {
        if (Component* c = target.Get()) {
            visit(*c);
        }
    }
}

void Scene::ApplicationPause(bool paused) {
    m_paused = paused;
    ForEachComponent(*m_root, [paused](Component& c) { c.RunApplicationPause(paused); });
}

void Scene::ApplicationQuit() {
    ForEachComponent(*m_root, [](Component& c) { c.RunApplicationQuit(); });
}

void Scene::ScheduleDestroy(Object& object) {
    m_pendingDestroy.emplace_back(&object);
}

void Scene::ScheduleRemoval(Component& component) {
    m_pendingRemoval.emplace_back(&component);
}

// Runs the destroy hooks, an object's own before its children's, and frees nothing, so the subtree
// is still whole. Indices allow for hooks that add entries.
void Scene::TearDown(Object& object) {
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        object.m_components[i]->RunDestroy();
    }
    for (std::size_t i = 0; i < object.m_children.size(); ++i) {
        TearDown(*object.m_children[i]);
    }
}

void Scene::FlushDestroyed() {
    m_routines.Reap();
    // Teardown hooks may destroy more; repeat until nothing is pending.
    while (!m_pendingRemoval.empty() || !m_pendingDestroy.empty()) {
        // Swapping the queue out lets hooks add new requests without disturbing this loop; the
        // next pass takes them.
        const auto removals = std::exchange(m_pendingRemoval, {});
        for (const auto& handle : removals) {
            Component* component = handle.Get();
            if (!component) {
                continue;
            }
            component->RunDestroy();
            std::erase_if(component->GetObject().m_components,
                          [component](const auto& c) { return c.get() == component; });
        }
        const auto destroys = std::exchange(m_pendingDestroy, {});
        for (const auto& handle : destroys) {
            if (Object* object = handle.Get()) {
                TearDown(*object);
            }
        }
        // Frames stopped by the teardown hooks are released while the objects their locals may
        // refer to still exist.
        m_routines.Reap();
        for (const auto& handle : destroys) {
            Object* object = handle.Get();
            // If a panel and its button are both queued, panel first, freeing the panel takes the
            // button along and the button's handle comes back empty.
            if (!object || !object->m_parent) {
                continue;
            }
            std::erase_if(object->m_parent->m_children,
                          [object](const auto& c) { return c.get() == object; });
        }
    }
}

}  // namespace engine
