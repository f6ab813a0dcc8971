// The play screen's one-line message strip: a short text that fades in and
// out over the board.
//
//   PlayUI::instance->wordInfo->Show("Current level doesn't contain ...");
//
// Parts are found by name below its object ("Text"); the clip "WordInfo"
// fades it when a clip player is present. Main thread only.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class ClipPlayer;
class Text;
}  // namespace engine

class WordInfo : public engine::Component {
public:
    void Awake() override;

    void Show(const std::string& text);
    // The latest text shown; empty when none.
    const std::string& LastText() const { return m_lastText; }

private:
    engine::Text* m_text = nullptr;
    engine::ClipPlayer* m_clip = nullptr;
    std::string m_lastText;
};
