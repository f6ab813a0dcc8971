/*
 * Handles presses, clicks and the greyed look of a button. A pointer press shrinks the object and
 * Release undoes it, whether the pointer goes up or the component is disabled. Pointer clicks and
 * direct calls both go through Click, which plays the sound before notifying observers.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/ui/Audio.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::SetInteractable(bool on) {
    // Without this return a second disable would store the tinted colour as the enabled one: red
    // 1.0 would become 0.78 for good.
    if (on == m_interactable) {
        return;
    }
    m_interactable = on;
    Graphic* graphic = m_greysWhenDisabled ? GetObject().GetComponent<Graphic>() : nullptr;
    if (graphic == nullptr) {
        return;
    }
    if (on) {
        graphic->SetColor(m_enabledColor);
        return;
    }
    m_enabledColor = graphic->GetColor();
    graphic->SetColor({m_enabledColor.r * kDisabledTint.r, m_enabledColor.g * kDisabledTint.g,
                       m_enabledColor.b * kDisabledTint.b, m_enabledColor.a * kDisabledTint.a});
}

bool Button::Click() {
    if (!m_interactable || !IsActiveAndEnabled()) {
        return false;
    }
    if (!m_clickSound.empty()) {
        Audio::Get().PlaySound(m_clickSound);
    }
    m_onClick.Notify();
    return true;
}

void Button::OnPointerDown(const PointerEvent& event) {
    // A second press while held would take the shrunk scale as the rest scale, and Release would
    // then restore 0.94 instead of 1.
    if (!m_interactable || !event.interactable || m_held) {
        return;
    }
    m_held = true;
    m_restScale = GetObject().LocalScale().x;
    GetObject().SetLocalScale(m_restScale * kPressedScale);
}

void Button::OnPointerUp(const PointerEvent&) {
    Release();
}

void Button::OnPointerClick(const PointerEvent& event) {
    if (event.interactable) {
        Click();
    }
}

void Button::OnDisable() {
    Release();
}

void Button::Release() {
    if (!m_held) {
        return;
    }
    m_held = false;
    GetObject().SetLocalScale(m_restScale);
}

// Leaves out the observers, the held flag and the rest scale, so a copy begins unpressed with no
// one listening.
Button::Button(const Button& other)
    : Component(other),
      PointerTarget(other),
      m_handler(other.m_handler),
      m_clickSound(other.m_clickSound),
      m_interactable(other.m_interactable),
      m_greysWhenDisabled(other.m_greysWhenDisabled),
      m_enabledColor(other.m_enabledColor) {}

std::unique_ptr<Component> Button::Clone() const {
    // The copy constructor is protected, which std::make_unique cannot reach.
    return std::unique_ptr<Component>(new Button(*this));
}

}  // namespace engine
