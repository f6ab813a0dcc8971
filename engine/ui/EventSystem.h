// EventSystem: turns the scene's pointer into interface events: on press it
// raycasts the canvas and sends the press to the target under it; moving
// beyond a small threshold hands the pointer to the nearest drag target (a
// scroll view) that takes a drag in that direction and cancels the click; the
// drag then follows the pointer from where it was pressed, threshold
// included. A release over the pressed target without a drag is a click. It
// also tells whether the last press landed on the interface.
//
//   canvasObject.AddComponent<engine::EventSystem>();   // beside the UiCanvas
//   bool overUi = eventSystem.PressOverInterface();
//
// Lives on the canvas object; holds handles only. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class UiCanvas;

class EventSystem : public Component {
public:
    static constexpr float kDragThresholdPixels = 12.0f;

    bool PressOverInterface() const { return m_pressOverInterface; }
    bool Dragging() const { return m_dragging; }

    EventSystem() = default;
    // A copy starts with no press under way.
    std::unique_ptr<Component> Clone() const override {
        return std::unique_ptr<Component>(new EventSystem(*this));
    }

protected:
    EventSystem(const EventSystem& other) : Component(other) {}

    void Update(float deltaTime) override;

private:
    void Press(UiCanvas& canvas, Vec2 world);
    void Move(Vec2 world, Vec2 screen);
    void Release(UiCanvas& canvas, Vec2 world);
    PointerEvent MakeEvent(Vec2 world) const;

    Handle<Object> m_pressObject;  // what the press hit
    Handle<Component> m_pressed;   // the component that took the press
    Handle<Component> m_dragger;   // the drag target, once dragging
    Vec2 m_pressWorld;
    Vec2 m_pressScreen;
    Vec2 m_lastWorld;  // the press point until a drag starts
    bool m_pressInteractable = true;
    bool m_dragging = false;
    bool m_pressOverInterface = false;
    bool m_held = false;
};

}  // namespace engine
