// The word preview above the wheel: the letters selected so far in a bubble
// that follows the word's width, coloured by the outcome of the check and
// faded out after it.
//
//   TextPreview::instance->SetIndexes({2, 0, 1});   // "TEA" from "EAT" slots
//   TextPreview::instance->Set_Error_Color();  TextPreview::instance->FadeOut();
//
// Parts are found by name below its object: "Content" (with "Text" and
// "BG"); the group alpha is a CanvasGroup on its own object. Registers itself
// as TextPreview::instance. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassInstance.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class CanvasGroup;
class ClipPlayer;
class Object;
class Text;
}  // namespace engine

class TextPreview : public engine::Component, public engine::ClassInstance<TextPreview> {
public:
    static constexpr float kFadeOutSeconds = 0.4f;

    TextPreview() { RegisterInstance(this); }

    engine::Object* content = nullptr;
    engine::Text* text = nullptr;
    engine::Object* textRT = nullptr;
    engine::Object* backgroundRTBG = nullptr;
    std::string word;
    engine::CanvasGroup* myGroup = nullptr;
    engine::CanvasGroup* contentGroup = nullptr;
    // Clips the extra-word flow plays on the preview.
    engine::ClipPlayer* Ani = nullptr;

    // Text colours per outcome, readable on the light bubble.
    engine::Color DefaultColor{0.25f, 0.17f, 0.10f, 1};
    engine::Color CorrectColor{0.18f, 0.58f, 0.22f, 1};
    engine::Color Correct_Repeat_color{0.86f, 0.55f, 0.08f, 1};
    engine::Color ExtraWordColor{0.16f, 0.45f, 0.85f, 1};
    engine::Color ExtraWord_Repeat_Color{0.50f, 0.34f, 0.80f, 1};
    engine::Color ErrorColor{0.86f, 0.20f, 0.20f, 1};

    void Awake() override;

    // The characters of word at the given slots, in order.
    void SetIndexes(const std::vector<int>& slots);
    void SetText(const std::string& value);
    std::string GetText() const;
    void ClearText();
    void SetActive(bool active);
    void FadeIn();
    void FadeOut();
    void OnUpdate(float alpha);

    void Set_Default_Color();
    void Set_Correct_Color();
    void Set_Correct_Repeat_Color();
    void Set_ExtraWord_Color();
    void Set_ExtraWord_Repeat_Color();
    void Set_Error_Color();

private:
    void SetColor(engine::Color color);
};
