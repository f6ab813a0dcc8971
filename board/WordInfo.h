// The play screen's one-line message strip: a short text on a dark bar that
// fades in and out over the board.
//
//   PlayUI::instance->wordInfo->Show("Current level doesn't contain ...");
//
// Parts are found by name below its object ("Text"); the bar and the text
// fade together through the group on the strip's object, which the clip
// "WordInfo" animates when a clip player is present. Main thread only.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
class ClipPlayer;
class Text;
}  // namespace engine

class WordInfo : public engine::Component {
public:
    void Awake() override;

    void Show(const std::string& text);
    // Makes the bar and the text transparent.
    void SetAlpha();
    // The latest text shown; empty when none.
    const std::string& LastText() const { return m_lastText; }

private:
    engine::Text* m_text = nullptr;
    engine::CanvasGroup* m_group = nullptr;
    engine::ClipPlayer* m_clip = nullptr;
    std::string m_lastText;
};
