/*
 * Drives one wheel letter's text, overlay and animator. ShowMask records a start alpha, a
 * direction and a time, and Update works out the overlay's alpha from these each frame, so the
 * fade does not depend on the frame rate. Parts that Awake did not find stay null and are skipped.
 */
#include "board/input/LetterText.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

namespace {

float RealTime(const engine::Component& component) {
    return static_cast<float>(component.GetScene().GetTime().UnscaledTime());
}

}  // namespace

void LetterText::Awake() {
    engine::Object& object = GetObject();
    if (engine::Object* text = object.Find("Text")) {
        Text = text->GetComponent<engine::Text>();
    }
    if (engine::Object* mask = object.Find("Mask")) {
        Mask = mask->GetComponent<engine::Text>();
    }
    Ani = object.GetComponent<engine::Animator>();
}

void LetterText::Update(float /*dt*/) {
    const float elapsed = RealTime(*this) - lastChangeTime;
    // The window is a little longer than the fade, so a frame normally lands after the end and
    // writes the exact target. Later frames leave the alpha alone.
    if (Mask == nullptr || elapsed >= kFadeWindow) {
        return;
    }
    const float target = m_showMask ? kMaskAlpha : 0.0f;
    // Doubling the time ends the fade at 0.5 s: at 0.25 s the fraction is 0.5, so a fade from 0 to
    // 0.6 stands at 0.3.
    const float fraction = std::min(1.0f, 2.0f * elapsed);
    Mask->SetAlpha(startAlpha + (target - startAlpha) * fraction);
}

void LetterText::SetText(std::string_view text) {
    letter = std::string(text);
    if (Text != nullptr) {
        Text->SetText(text);
    }
    if (Mask != nullptr) {
        Mask->SetText(text);
    }
}

void LetterText::SetScale(float value) {
    GetObject().SetLocalScale(value);
}

void LetterText::Play(std::string_view trigger) {
    if (Ani != nullptr) {
        Ani->SetEnabled(true);
        Ani->SetTrigger(trigger);
    }
}

void LetterText::SetAnimatorEnabled(bool enabled) {
    if (Ani != nullptr) {
        Ani->SetEnabled(enabled);
    }
}

void LetterText::ShowMask(bool show) {
    m_showMask = show;
    // Starting from the present alpha lets a fade reversed halfway continue without a jump.
    startAlpha = Mask != nullptr ? Mask->Alpha() : 0.0f;
    lastChangeTime = RealTime(*this);
}
