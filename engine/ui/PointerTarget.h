// PointerTarget: what a component implements to receive the pointer from the
// EventSystem: press, release, click, and the drag sequence. A press goes to
// the nearest PointerTarget at or above the raycast hit; a drag goes to the
// nearest one that takes a drag in the direction the pointer first moved.
//
//   class Knob : public engine::Component, public engine::PointerTarget {
//       void OnPointerClick(const engine::PointerEvent&) override { Toggle(); } };
//
// Implemented by components; the EventSystem holds only handles. Main thread only.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    Vec2 world;       // pointer position in world units
    Vec2 pressWorld;  // where the press started
    Vec2 delta;       // world movement since the previous event
    bool interactable = true;
};

class PointerTarget {
public:
    virtual ~PointerTarget() = default;

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    // Dragging: only targets that answer true here receive the drag events.
    virtual bool AcceptsDrag() const { return false; }
    // Whether it takes a drag whose first movement was `motion` (world
    // units); one locked to an axis leaves drags along the other to a drag
    // target around it.
    virtual bool TakesDragAlong(Vec2 /*motion*/) const { return AcceptsDrag(); }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine
