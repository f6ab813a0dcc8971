// Button: a pressable control. A click (press and release over it) calls
// its observers, unless it or an ancestor group is not interactable. It
// shrinks a little while held. A button told to grey its own graphic
// while it cannot be pressed does so (screens whose buttons have no disabled
// look of their own ask for it). Screens name the handler it calls and may give
// it a click sound (a name in the SoundCatalog).
//
//   auto& play = object.AddComponent<engine::Button>();
//   play.OnClick().Add([] { StartLevel(); });
//
// The object owns it; observers are owned by the list. Main thread only.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObserverList.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class Button : public Component, public PointerTarget {
public:
    static constexpr float kPressedScale = 0.94f;
    // Multiplies the graphic's colour while the button is not interactable.
    static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    ObserverList<>& OnClick() { return m_onClick; }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    // Greys the object's graphic (kDisabledTint) while not interactable.
    bool GreysWhenDisabled() const { return m_greysWhenDisabled; }
    void SetGreysWhenDisabled(bool on) { m_greysWhenDisabled = on; }
    // The handler a screen file names (for error messages and lookups).
    const std::string& HandlerName() const { return m_handler; }
    void SetHandlerName(std::string name) { m_handler = std::move(name); }
    // Played on every click; empty = silent.
    const std::string& ClickSound() const { return m_clickSound; }
    void SetClickSound(std::string name) { m_clickSound = std::move(name); }

    // Runs a click as if pressed and released (tests, keyboard shortcuts);
    // false when not interactable or inactive.
    bool Click();

    Button() = default;
    // The handler name, sound and interactability; no click observers (the
    // screen loader or the owner wires the copy).
    std::unique_ptr<Component> Clone() const override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    Button(const Button& other);

    void OnDisable() override;

private:
    void Release();

    ObserverList<> m_onClick;
    std::string m_handler;
    std::string m_clickSound;
    bool m_interactable = true;
    bool m_greysWhenDisabled = false;
    bool m_held = false;
    Color m_enabledColor = Color::White();
    float m_restScale = 1.0f;
};

}  // namespace engine
