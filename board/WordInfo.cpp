/*
 * Shows a message by resetting the strip and then replaying it. Show stops a running clip and
 * makes the strip transparent before it changes the text, so the new words do not appear at the
 * old message's alpha. Parts that Awake did not find stay null and are skipped.
 */
#include "board/WordInfo.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Text.h"

void WordInfo::Awake() {
    if (engine::Object* text = GetObject().Find("Text")) {
        m_text = text->GetComponent<engine::Text>();
    }
    m_group = GetObject().GetComponent<engine::CanvasGroup>();
    m_clip = GetObject().GetComponent<engine::ClipPlayer>();
}

void WordInfo::Show(const std::string& text) {
    m_lastText = text;
    if (m_clip != nullptr) {
        m_clip->Stop();
    }
    SetAlpha();
    if (m_text != nullptr) {
        m_text->SetText(text);
    }
    GetObject().SetActive(true);
    if (m_clip != nullptr) {
        m_clip->Play("WordInfo");
    } else if (m_group != nullptr) {
        // With no clip to raise the alpha, the strip is made opaque at once, and nothing here
        // fades it out again.
        m_group->SetAlpha(1.0f);
    }
}

void WordInfo::SetAlpha() {
    if (m_group != nullptr) {
        m_group->SetAlpha(0.0f);
    }
}
