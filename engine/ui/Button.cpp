#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/ui/Audio.h"

namespace engine {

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

Button::Button(const Button& other)
    : Component(other),
      PointerTarget(other),
      m_handler(other.m_handler),
      m_clickSound(other.m_clickSound),
      m_interactable(other.m_interactable) {}

std::unique_ptr<Component> Button::Clone() const {
    return std::unique_ptr<Component>(new Button(*this));
}

}  // namespace engine
