/*
 * Shows the selected letters in a bubble and manages its width, colour and opacity. Opacity has
 * two independent layers: the fade-out tween drives the group on this object, while FadeIn and
 * OnUpdate drive the group on Content. Only SetActive ends a running fade and restores the outer
 * group, and it reads the current text, so the text has to be set before it is called.
 */
#include "board/input/TextPreview.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/Utf8.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Text.h"

void TextPreview::Awake() {
    engine::Object& object = GetObject();
    content = object.Find("Content");
    textRT = object.Find("Content/Text");
    backgroundRTBG = object.Find("Content/BG");
    text = textRT != nullptr ? textRT->GetComponent<engine::Text>() : nullptr;
    myGroup = object.GetComponent<engine::CanvasGroup>();
    contentGroup = content != nullptr ? content->GetComponent<engine::CanvasGroup>() : nullptr;
    Ani = object.GetComponent<engine::ClipPlayer>();
    // Nothing to show before the first letter is swiped.
    if (content != nullptr) {
        content->SetActive(false);
    }
}

void TextPreview::SetIndexes(const std::vector<int>& slots) {
    // Slots count characters, not bytes, so the word is split as UTF-8 first. Slots out of range
    // are dropped: with "EAT", {2, 7, 0} gives "TE".
    const std::vector<std::string> characters = engine::utf8::Split(word);
    std::string selected;
    for (const int slot : slots) {
        if (slot >= 0 && static_cast<size_t>(slot) < characters.size()) {
            selected += characters[static_cast<size_t>(slot)];
        }
    }
    SetText(selected);
}

void TextPreview::SetText(const std::string& value) {
    if (text == nullptr) {
        return;
    }
    text->SetText(value);
    if (backgroundRTBG != nullptr && backgroundRTBG->GetRectTransform() != nullptr) {
        const auto letters = static_cast<float>(engine::utf8::Length(value));
        // Only the width changes. Three letters with a preferred width of 200 give 200 - 60 + 120
        // = 260.
        backgroundRTBG->GetRectTransform()->sizeDelta.x =
            text->PreferredWidth() - 20.0f * letters + 120.0f;
    }
}

std::string TextPreview::GetText() const {
    return text != nullptr ? text->GetText() : "";
}

void TextPreview::ClearText() {
    SetText("");
}

void TextPreview::SetActive(bool active) {
    // A fade-out still running from the last word must not dim this one.
    GetScene().Tweens().Kill(GetObject());
    if (myGroup != nullptr) {
        myGroup->SetAlpha(1.0f);
    }
    if (content != nullptr) {
        // An empty preview stays hidden even when asked to show; a later SetText does not show it
        // by itself.
        content->SetActive(active && !GetText().empty());
    }
}

void TextPreview::FadeIn() {
    Set_Default_Color();
    OnUpdate(1.0f);
}

void TextPreview::FadeOut() {
    if (myGroup == nullptr) {
        return;
    }
    engine::CanvasGroup* group = myGroup;
    // Starts from the current alpha, so a fade begun halfway does not jump. The tween belongs to
    // this object, which is how SetActive can kill it.
    engine::tween::Value(GetObject(), group->Alpha(), 0.0f, kFadeOutSeconds,
                         [group](float alpha) { group->SetAlpha(alpha); });
}

void TextPreview::OnUpdate(float alpha) {
    if (contentGroup != nullptr) {
        contentGroup->SetAlpha(alpha);
    }
}

void TextPreview::SetColor(engine::Color color) {
    if (content != nullptr) {
        // Every colour change also returns the content to its normal scale.
        content->SetLocalScale(1.0f);
    }
    if (text != nullptr) {
        text->SetColor(color);
    }
}

void TextPreview::Set_Default_Color() {
    SetColor(DefaultColor);
}
void TextPreview::Set_Correct_Color() {
    SetColor(CorrectColor);
}
void TextPreview::Set_Correct_Repeat_Color() {
    SetColor(Correct_Repeat_color);
}
void TextPreview::Set_ExtraWord_Color() {
    SetColor(ExtraWordColor);
}
void TextPreview::Set_ExtraWord_Repeat_Color() {
    SetColor(ExtraWord_Repeat_Color);
}
void TextPreview::Set_Error_Color() {
    SetColor(ErrorColor);
}
