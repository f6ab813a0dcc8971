// ScrollView: drags a content object inside a clipping viewport, with
// inertia after release, kept within the content's bounds unless told to
// move freely. Drag events and position changes are observable (the level
// select snaps pages on them). One that scrolls along a single axis takes
// only drags that start along it, so a vertical list can sit inside a
// horizontal strip.
//
//   auto& scroll = object.AddComponent<engine::ScrollView>();
//   scroll.SetContent(content);  scroll.SetDirections(false, true);
//
// Lives on the viewport object (give it a RectMask and a raycast target);
// holds the content by handle. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObserverList.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class Object;

class ScrollView : public Component, public PointerTarget {
public:
    static constexpr float kDecelerationRate = 0.135f;  // velocity kept per second

    void SetContent(Object* content);
    Object* Content() const { return m_content.Get(); }
    void SetDirections(bool horizontal, bool vertical) {
        m_horizontal = horizontal;
        m_vertical = vertical;
    }
    void SetInertia(bool on) { m_inertia = on; }
    // Off: the content goes wherever it is dragged (for an owner that places
    // it itself, as a snapping strip does).
    void SetClamped(bool on) { m_clamped = on; }

    // 0..1 on each axis: x 0 = content's left edge shown, y 1 = top shown.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    void ScrollToTop() { SetNormalizedPosition({NormalizedPosition().x, 1.0f}); }
    // Moves the content by a world-space amount (a mouse wheel), clamped.
    void ScrollBy(Vec2 worldDelta);
    // Puts the content's layout position at `anchored` as it is, and tells
    // the value observers (an owner scrolling the content itself).
    void PlaceContent(Vec2 anchored);
    void StopMovement() { m_velocity = {}; }
    Vec2 Velocity() const { return m_velocity; }

    ObserverList<Vec2>& OnValueChanged() { return m_onValueChanged; }
    ObserverList<const PointerEvent&>& OnBeginDragEvent() { return m_onBeginDrag; }
    ObserverList<const PointerEvent&>& OnDragEvent() { return m_onDrag; }
    ObserverList<const PointerEvent&>& OnEndDragEvent() { return m_onEndDrag; }

    bool AcceptsDrag() const override { return true; }
    bool TakesDragAlong(Vec2 motion) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    ScrollView() = default;
    // Content, directions and inertia; no observers, at rest.
    std::unique_ptr<Component> Clone() const override;
    void RelinkClone(const CloneMap& map) override;

protected:
    ScrollView(const ScrollView& other);

    void Update(float deltaTime) override;

private:
    // Content movement in the viewport's space that keeps it inside bounds.
    Vec2 Clamp(Vec2 move) const;
    Vec2 Range() const;  // scrollable extent on each axis (0 when it fits)
    void MoveContent(Vec2 localDelta);
    Vec2 ToLocalDelta(Vec2 worldDelta) const;

    Handle<Object> m_content;
    ObserverList<Vec2> m_onValueChanged;
    ObserverList<const PointerEvent&> m_onBeginDrag;
    ObserverList<const PointerEvent&> m_onDrag;
    ObserverList<const PointerEvent&> m_onEndDrag;
    Vec2 m_velocity;
    bool m_horizontal = false;
    bool m_vertical = true;
    bool m_inertia = true;
    bool m_clamped = true;
    bool m_dragging = false;
    float m_dragTime = 0.0f;
    Vec2 m_dragMoved;
};

// InputField: a single-line text entry. A click focuses it; the front end
// sends typed text and edit keys to the focused field. Shows a placeholder
// while empty and a caret while focused.
//
//   field.OnEndEdit().Add([](const std::string& text) { Search(text); });
class Text;

class InputField : public Component, public PointerTarget {
public:
    static InputField* Focused();

    void SetTextComponent(Text* text);
    void SetPlaceholder(Text* placeholder);
    const std::string& GetText() const { return m_text; }
    void SetText(std::string_view text);
    // Characters, not bytes; 0 = no limit.
    void SetCharacterLimit(int limit) { m_limit = limit; }

    void Focus();
    void Blur();
    bool IsFocused() const { return Focused() == this; }
    void InsertText(std::string_view utf8);
    void Backspace();
    void Submit();

    ObserverList<const std::string&>& OnValueChanged() { return m_onValueChanged; }
    ObserverList<const std::string&>& OnEndEdit() { return m_onEndEdit; }

    void OnPointerClick(const PointerEvent& event) override;

    InputField() = default;
    // Texts, content and limit; no observers, not focused.
    std::unique_ptr<Component> Clone() const override;
    void RelinkClone(const CloneMap& map) override;

protected:
    InputField(const InputField& other);

    void Update(float deltaTime) override;
    void OnDisable() override;

private:
    void Refresh();

    Handle<Text> m_textComponent;
    Handle<Text> m_placeholder;
    std::string m_text;
    int m_limit = 0;
    float m_blink = 0.0f;
    ObserverList<const std::string&> m_onValueChanged;
    ObserverList<const std::string&> m_onEndEdit;
};

}  // namespace engine
