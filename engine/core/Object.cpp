/*
 * Links, moves, searches, copies and retires the nodes of the scene tree, and derives their
 * placement from the chain of parents. Positions, matrices and rectangles are computed on demand
 * by walking up through m_parent, while the activity result is cached in m_activeInHierarchy and
 * pushed down by RefreshHierarchy when a flag or the parent changes. Going inactive and being
 * marked for destruction both pass through StopOwnedWork, which ends the routines and timers held
 * here as weak references. Destroy only marks the subtree and queues it with the scene, which
 * frees it later.
 */
#include "engine/core/Object.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {

// A parent scaled to zero on an axis cannot be divided out, so the caller supplies the value to
// keep there.
float SafeRatio(float value, float divisor, float fallback) {
    return divisor != 0 ? value / divisor : fallback;
}

}  // namespace

// Does not enter the object in the parent's child list; CreateChild does that.
Object::Object(Scene& scene, Object* parent, std::string name)
    : m_scene(&scene), m_parent(parent), m_name(std::move(name)) {
    m_activeInHierarchy = !parent || parent->m_activeInHierarchy;
}

Object::~Object() = default;

std::string Object::Path() const {
    if (!m_parent) {
        return {};
    }
    // The root yields an empty string, so its child "Canvas" gives "Canvas" and the next level
    // "Canvas/PlayUI", with no leading slash.
    const std::string above = m_parent->Path();
    return above.empty() ? m_name : above + "/" + m_name;
}

Object& Object::CreateChild(std::string name) {
    // The list holds pointers, so references to existing children survive its growth.
    m_children.push_back(std::unique_ptr<Object>(new Object(*m_scene, this, std::move(name))));
    Object& child = *m_children.back();
    // A child made under an object on its way out goes with it.
    child.m_destroying = m_destroying;
    return child;
}

bool Object::IsInside(const Object& other) const {
    for (const Object* o = this; o; o = o->m_parent) {
        if (o == &other) {
            return true;
        }
    }
    return false;
}

bool Object::SetParent(Object* parent, bool keepWorldPlacement) {
    Object& target = parent ? *parent : m_scene->Root();
    // Moving under itself or a descendant would cut the subtree off from the root in a cycle of
    // owners.
    if (!m_parent || target.m_scene != m_scene || target.IsInside(*this)) {
        spdlog::warn("'{}' cannot be moved under '{}'", Path(), target.Path());
        return false;
    }
    // Already in place: the sibling order stays as it is, whereas a real move appends at the end.
    if (&target == m_parent) {
        return true;
    }
    // World values are worked out through m_parent, so they must be read before the links change.
    const Vec3 worldPosition = Position();
    const float worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();

    auto& siblings = m_parent->m_children;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& child) { return child.get() == this; });
    // Ownership is taken out first; erasing the slot while it still held the pointer would delete
    // this object.
    std::unique_ptr<Object> self = std::move(*it);
    siblings.erase(it);
    target.m_children.push_back(std::move(self));
    m_parent = &target;

    if (keepWorldPlacement) {
        const Vec3 parentScale = target.LossyScale();
        // World rotation 90 under a parent at 30 becomes local 60; world scale 2 under a parent
        // scale of 4 becomes 0.5.
        m_transform.localRotation = worldRotation - target.Rotation();
        m_transform.localScale = {SafeRatio(worldScale.x, parentScale.x, m_transform.localScale.x),
                                  SafeRatio(worldScale.y, parentScale.y, m_transform.localScale.y),
                                  SafeRatio(worldScale.z, parentScale.z, m_transform.localScale.z)};
        SetPosition(worldPosition);
    }
    // The new parent may differ in activity from the old one, so the cached state is worked out
    // again.
    RefreshHierarchy();
    return true;
}

int Object::SiblingIndex() const {
    if (!m_parent) {
        return 0;
    }
    const auto& siblings = m_parent->m_children;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& child) { return child.get() == this; });
    return static_cast<int>(it - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    if (!m_parent) {
        return;
    }
    auto& siblings = m_parent->m_children;
    const int from = SiblingIndex();
    // The list includes this object, so the upper bound is at least 0; an index out of range lands
    // on the nearest end.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    // Rotating only the span between the two places keeps the others in order: in A B C D, moving
    // A to 2 gives B C A D, and moving D to 1 gives A D B C.
    if (from < to) {
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1,
                    siblings.begin() + to + 1);
    } else if (from > to) {
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
}

void Object::SetAsLastSibling() {
    if (m_parent) {
        SetSiblingIndex(static_cast<int>(m_parent->m_children.size()) - 1);
    }
}

// Takes the first live child that matches at each level and does not go back: with two children
// "a", "a/b" fails if only the second has "b". Empty segments are skipped, so "a//b" equals "a/b".
Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    while (current && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) {
            continue;
        }
        const auto& children = current->m_children;
        const auto it = std::find_if(children.begin(), children.end(), [name](const auto& child) {
            return child->m_name == name && !child->m_destroying;
        });
        current = it == children.end() ? nullptr : it->get();
    }
    // An empty path, or one made of slashes only, never leaves this object and counts as not
    // found.
    return const_cast<Object*>(current == this ? nullptr : current);
}

Object* Object::FindDescendant(std::string_view name) const {
    for (const auto& child : m_children) {
        // Skips the whole subtree, since marking an object marks everything below it.
        if (child->m_destroying) {
            continue;
        }
        if (child->m_name == name) {
            return child.get();
        }
        if (Object* found = child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

void Object::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    RefreshHierarchy();
}

// Stops where the effective state does not change: a child switched off by its own flag stays
// inactive when its parent goes inactive too, so nothing below it is visited.
void Object::RefreshHierarchy() {
    const bool now = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    if (now == m_activeInHierarchy) {
        return;
    }
    // Stored before the walk because the children read it from their parent.
    m_activeInHierarchy = now;
    // Work stopped here is not started again when the object becomes active later.
    if (!now) {
        StopOwnedWork();
    }
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        m_components[i]->RefreshEnabledState();
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->RefreshHierarchy();
    }
}

void Object::StopOwnedWork() {
    StopAllRoutines();
    CancelAllInvokes();
}

Rect Object::ParentLocalRect() const {
    return m_parent ? m_parent->LocalRect() : Rect{};
}

// Removing the anchored offset from the pivot leaves the anchor point: pivot (50, 20) with offset
// (10, 5) gives (40, 15). SetLocalPosition subtracts that from the wanted position to get the new
// offset.
Vec2 Object::AnchorPoint() const {
    return m_rect->PivotInParent(ParentLocalRect()) - m_rect->anchoredPosition;
}

Vec3 Object::LocalPosition() const {
    if (!m_rect) {
        return m_transform.localPosition;
    }
    const Vec2 xy = m_rect->PivotInParent(ParentLocalRect());
    // The rectangle governs x and y only; depth still comes from the transform.
    return {xy.x, xy.y, m_transform.localPosition.z};
}

void Object::SetLocalPosition(Vec3 position) {
    m_transform.localPosition = position;
    if (m_rect) {
        m_rect->anchoredPosition = position.XY() - AnchorPoint();
    }
}

Affine2 Object::LocalMatrix() const {
    return Affine2::Trs(LocalPosition(), m_transform.localRotation, m_transform.localScale);
}

Affine2 Object::WorldMatrix() const {
    // The local matrix is on the right, so a point goes through this object's placement first and
    // then through each ancestor's.
    return m_parent ? m_parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Object::Position() const {
    const Affine2 m = WorldMatrix();
    return {m.tx, m.ty, m.tz};
}

void Object::SetPosition(Vec3 world) {
    // A local position is expressed in the parent's space, so the parent's inverse is used, not
    // this object's own.
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(world) : world);
}

float Object::Rotation() const {
    // Angles are summed without wrapping, so 200 under 200 reads as 400.
    return m_parent ? m_parent->Rotation() + m_transform.localRotation : m_transform.localRotation;
}

void Object::SetRotation(float degrees) {
    m_transform.localRotation = m_parent ? degrees - m_parent->Rotation() : degrees;
}

Vec3 Object::LossyScale() const {
    return m_parent ? Vec3::Scale(m_parent->LossyScale(), m_transform.localScale)
                    : m_transform.localScale;
}

Vec3 Object::TransformPoint(Vec3 local) const {
    return WorldMatrix().Apply(local);
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
    return WorldMatrix().Inverse().Apply(world);
}

RectTransform& Object::AddRectTransform() {
    if (!m_rect) {
        const Vec3 position = m_transform.localPosition;
        m_rect.emplace();
        // Once the rectangle exists, x and y follow from its anchors; writing the old position
        // back solves for the offset that keeps the object in place.
        SetLocalPosition(position);
    }
    return *m_rect;
}

void Object::SetAnchoredPosition(Vec2 position) {
    AddRectTransform().anchoredPosition = position;
}

Rect Object::LocalRect() const {
    // Only the parent's size matters here; a parent without a rectangle counts as size zero.
    return m_rect ? m_rect->LocalRect(ParentLocalRect().size) : Rect{};
}

Rect Object::WorldRect() const {
    const Rect local = LocalRect();
    const Affine2 m = WorldMatrix();
    // All four corners are needed once rotation is involved: a square turned by 45 degrees has its
    // min and max corners on one vertical line, which alone would give zero width.
    const Vec2 corners[] = {m.Apply(local.Min()), m.Apply(Vec2{local.XMax(), local.YMin()}),
                            m.Apply(local.Max()), m.Apply(Vec2{local.XMin(), local.YMax()})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, hi - lo};
}

Component& Object::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    // The owner is set and the component listed before Awake runs, so the hook can already reach
    // its object and be found on it; the enabled state follows after Awake.
    added.m_object = this;
    m_components.push_back(std::move(component));
    added.RunAwake();
    added.RefreshEnabledState();
    return added;
}

RoutineHandle Object::StartRoutine(Routine routine) {
    return m_scene->Routines().Start(*this, std::move(routine));
}

void Object::StopRoutine(const RoutineHandle& handle) {
    handle.Stop();
}

void Object::StopAllRoutines() {
    // Stopping may reap frames whose destructors start other routines here.
    const auto routines = std::move(m_routines);
    // A moved-from vector has no guaranteed content, so it is emptied before stopping can add new
    // entries.
    m_routines.clear();
    for (const auto& weak : routines) {
        if (const auto state = weak.lock()) {
            state->scheduler->StopState(*state);
        }
    }
}

TimerHandle Object::Invoke(std::function<void()> call, float delaySeconds) {
    return m_scene->Timers().Add(*this, std::move(call), delaySeconds);
}

void Object::CancelInvoke(const TimerHandle& handle) {
    handle.Cancel();
}

void Object::CancelAllInvokes() {
    for (const auto& weak : m_timers) {
        if (const auto state = weak.lock()) {
            // The list holds only weak references, so the flag, not the clearing below, cancels a
            // timer; dropping the call also releases what it captured.
            state->done = true;
            state->call = nullptr;
        }
    }
    m_timers.clear();
}

void Object::TrackRoutine(const std::shared_ptr<detail::RoutineState>& state) {
    // Pruning finished entries on each addition keeps the list from growing with every short
    // routine.
    std::erase_if(m_routines, [](const auto& weak) {
        const auto s = weak.lock();
        return !s || s->Ended();
    });
    m_routines.push_back(state);
}

void Object::TrackTimer(const std::shared_ptr<detail::TimerState>& state) {
    std::erase_if(m_timers, [](const auto& weak) {
        const auto s = weak.lock();
        return !s || s->done;
    });
    m_timers.push_back(state);
}

Object& Object::Instantiate(Object* parent) const {
    Object& into = parent ? *parent : (m_parent ? *m_parent : m_scene->Root());
    // The source is listed before anything is made: `into` may lie inside it.
    struct Node {
        const Object* source;
        std::size_t parentIndex;
    };
    std::vector<Node> nodes{{this, 0}};
    // Breadth first, so a parent's index comes before its children's: A with children B and C, and
    // D under B, gives A, B, C, D with parent indices 0, 0, 0, 1.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (const auto& child : nodes[i].source->m_children) {
            nodes.push_back({child.get(), i});
        }
    }
    std::vector<Object*> copies;
    copies.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Object& source = *nodes[i].source;
        Object& owner = i == 0 ? into : *copies[nodes[i].parentIndex];
        Object& copy = owner.CreateChild(source.m_name);
        copy.m_transform = source.m_transform;
        copy.m_rect = source.m_rect;
        copy.m_activeSelf = source.m_activeSelf;
        // Set directly, as the copy has no components or children yet that would need telling.
        copy.m_activeInHierarchy = source.m_activeSelf && owner.m_activeInHierarchy;
        copies.push_back(&copy);
    }
    std::unordered_map<const Object*, Object*> copyOf;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        copyOf.emplace(nodes[i].source, copies[i]);
    }
    std::vector<Component*> clones;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (const auto& component : nodes[i].source->m_components) {
            if (component->IsRemoving()) {
                continue;
            }
            if (auto clone = component->Clone()) {
                clones.push_back(clone.get());
                copies[i]->Attach(std::move(clone));
            } else {
                spdlog::error("a component of '{}' cannot be copied; the copy goes without it",
                              nodes[i].source->Path());
            }
        }
    }
    const Component::CloneMap map = [&copyOf](Object* source) {
        const auto found = copyOf.find(source);
        // An object outside the copied subtree maps to itself, so links leading out of it keep
        // their target.
        return found == copyOf.end() ? source : found->second;
    };
    // Links name components too, so they are pointed at the copies once every copy is attached.
    for (Component* clone : clones) {
        clone->RelinkClone(map);
    }
    return *copies.front();
}

void Object::Destroy() {
    // Repeated calls do nothing, and neither does a call on a child of an object already marked;
    // the root cannot be destroyed this way.
    if (m_destroying || !m_parent) {
        return;
    }
    MarkDestroying();
    m_scene->ScheduleDestroy(*this);
}

void Object::MarkDestroying() {
    m_destroying = true;
    StopOwnedWork();
    for (const auto& child : m_children) {
        child->MarkDestroying();
    }
}

}  // namespace engine
