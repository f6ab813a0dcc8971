// One letter on the wheel: its text, an overlay copy that dims it, and the
// animator behind its "Show", "Error" and "Hide" clips. The tutorial can make
// a letter untouchable and dimmed; the dimming fades over half a second of
// real time.
//
//   letter.SetText("Æ");
//   letter.CanBeTouch(false);  letter.ShowMask(true);
//
// Parts are found by name below the letter's object ("Text", "Mask") and its
// Animator; objects come from LetterTextPoolManager. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

class LetterText : public engine::Component {
public:
    static constexpr float kMaskAlpha = 0.6f;
    static constexpr float kFadeWindow = 0.6f;

    std::string letter;
    engine::Text* Text = nullptr;
    engine::Text* Mask = nullptr;
    engine::Animator* Ani = nullptr;
    float scale = 1.0f;
    float startAlpha = 0.0f;
    float lastChangeTime = -1000.0f;

    void Awake() override;
    void Update(float dt) override;

    void SetText(std::string_view text);
    void SetScale(float value);
    // Fires an animator trigger with the animator switched on.
    void Play(std::string_view trigger);
    void SetAnimatorEnabled(bool enabled);

    bool CanBeTouch() const { return m_canBeTouch; }
    void CanBeTouch(bool touchable) { m_canBeTouch = touchable; }
    bool ShowMask() const { return m_showMask; }
    // Starts the overlay fade towards dimmed or clear from its current alpha.
    void ShowMask(bool show);

private:
    bool m_canBeTouch = true;
    bool m_showMask = false;
};
