/*
 * Turns the pointer state read each frame into press, drag and click calls on PointerTarget
 * components. Press records what was hit, Move may hand the pointer to a drag target, and Release
 * ends either the drag or the click. The three share the handles and points set by Press, so Move
 * and Release run only while m_held is set.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiCanvas.h"

namespace engine {

namespace {

// The nearest component at or above `object` that is a PointerTarget.
Component* FindTarget(Object* object) {
    for (Object* o = object; o; o = o->Parent()) {
        if (auto* target = o->GetComponent<PointerTarget>()) {
            return dynamic_cast<Component*>(target);
        }
    }
    return nullptr;
}

// The nearest one at or above `object` that takes a drag along `motion`.
Component* FindDragTarget(Object* object, Vec2 motion) {
    for (Object* o = object; o; o = o->Parent()) {
        auto* target = o->GetComponent<PointerTarget>();
        if (target && target->TakesDragAlong(motion)) {
            return dynamic_cast<Component*>(target);
        }
    }
    return nullptr;
}

PointerTarget* AsTarget(const Handle<Component>& handle) {
    return handle ? dynamic_cast<PointerTarget*>(handle.Get()) : nullptr;
}

}  // namespace

void EventSystem::Update(float) {
    auto* canvas = GetObject().GetComponent<UiCanvas>();
    if (!canvas) {
        return;
    }
    const Input& input = GetScene().GetInput();
    Vec2 world = input.PointerWorldPosition();
    // Three separate checks rather than a chain, so a press and release that arrive in the same
    // frame are both handled, in that order.
    if (input.PointerDown()) {
        Press(*canvas, world);
    }
    if (m_held && input.PointerHeld()) {
        Move(world, input.PointerPosition());
    }
    if (m_held && input.PointerUp()) {
        Release(*canvas, world);
    }
}

PointerEvent EventSystem::MakeEvent(Vec2 world) const {
    // The third value is the movement since m_lastWorld, so callers must send the event before
    // they update that point.
    return PointerEvent{world, m_pressWorld, world - m_lastWorld, m_pressInteractable};
}

void EventSystem::Press(UiCanvas& canvas, Vec2 world) {
    UiCanvas::Hit hit = canvas.Raycast(world);
    m_held = true;
    m_dragging = false;
    m_dragger.Reset();
    m_pressWorld = m_lastWorld = world;
    m_pressScreen = GetScene().GetInput().PointerPosition();
    m_pressOverInterface = hit.graphic != nullptr;
    m_pressInteractable = hit.interactable;
    Object* object = hit.graphic ? &hit.graphic->GetObject() : nullptr;
    m_pressObject = Handle<Object>(object);
    m_pressed = Handle<Component>(FindTarget(object));
    if (PointerTarget* target = AsTarget(m_pressed)) {
        target->OnPointerDown(MakeEvent(world));
    }
}

void EventSystem::Move(Vec2 world, Vec2 screen) {
    // The threshold is measured in screen pixels, so it does not vary with the canvas scale.
    // Resetting m_pressObject below is what limits the choice of dragger to one attempt per press.
    if (!m_dragging && !m_dragger && m_pressObject &&
        Vec2::Distance(screen, m_pressScreen) >= kDragThresholdPixels) {
        // Decided once per press: a press that moved off a button without a
        // drag target around it stays a press (released elsewhere, no click).
        m_dragger = Handle<Component>(FindDragTarget(m_pressObject.Get(), world - m_pressWorld));
        if (PointerTarget* dragger = AsTarget(m_dragger)) {
            m_dragging = true;
            // The pressed target is let go early because Release sends only OnEndDrag after a
            // drag. A target that is both pressed and dragger gets no OnPointerUp at all.
            if (PointerTarget* pressed = AsTarget(m_pressed); pressed && m_pressed != m_dragger) {
                pressed->OnPointerUp(MakeEvent(world));
            }
            dragger->OnBeginDrag(MakeEvent(world));
        }
        m_pressObject.Reset();
    }
    if (m_dragging) {
        if (PointerTarget* dragger = AsTarget(m_dragger)) {
            dragger->OnDrag(MakeEvent(world));
        }
        // Moved only while dragging, so the first delta includes the threshold: pressed at x 100
        // and first dragged at 113, it is 13; at 120 the next is 7.
        m_lastWorld = world;
    }
}

void EventSystem::Release(UiCanvas& canvas, Vec2 world) {
    m_held = false;
    if (m_dragging) {
        m_dragging = false;
        if (PointerTarget* dragger = AsTarget(m_dragger)) {
            dragger->OnEndDrag(MakeEvent(world));
        }
        m_pressed.Reset();
        m_dragger.Reset();
        m_pressObject.Reset();
        return;
    }
    PointerTarget* pressed = AsTarget(m_pressed);
    if (!pressed) {
        return;
    }
    pressed->OnPointerUp(MakeEvent(world));
    UiCanvas::Hit hit = canvas.Raycast(world);
    Object* object = hit.graphic ? &hit.graphic->GetObject() : nullptr;
    // OnPointerUp may have destroyed the target. Without the m_pressed test, a null from
    // FindTarget would equal the emptied handle and the click would go through a dangling pointer.
    if (object && m_pressed && FindTarget(object) == m_pressed.Get()) {
        pressed->OnPointerClick(MakeEvent(world));
    }
    m_pressed.Reset();
    m_dragger.Reset();
    m_pressObject.Reset();
}

}  // namespace engine
