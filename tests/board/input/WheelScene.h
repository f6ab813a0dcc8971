// A headless scene holding the letter wheel, the swipe input and the word
// preview as the play screen arranges them, for tests that swipe with
// injected pointer events at the letters' real positions.
#pragma once

#include <string>
#include <vector>

#include "board/input/LetterText.h"
#include "board/input/LetterTextPoolManager.h"
#include "board/input/LineDrawer.h"
#include "board/input/Pan.h"
#include "board/input/TextPreview.h"
#include "engine/core/Object.h"
#include "engine/io/Utf8.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneDriver.h"

namespace wheeltest {

// Builds the three components under `parent`; the wheel's centre sits at
// `centre` with the given scale, as on the play screen.
struct WheelParts {
    Pan* pan = nullptr;
    LineDrawer* drawer = nullptr;
    TextPreview* preview = nullptr;
};

inline WheelParts BuildWheel(engine::Object& parent, engine::Vec3 centre = {0, -380, 0},
                             float scale = 1.0f) {
    WheelParts parts;
    engine::Object& previewObject = parent.CreateChild("TextPreview");
    previewObject.AddComponent<engine::CanvasGroup>();
    engine::Object& content = previewObject.CreateChild("Content");
    content.AddComponent<engine::CanvasGroup>();
    content.CreateChild("BG").AddRectTransform().sizeDelta = {120, 80};
    engine::Object& text = content.CreateChild("Text");
    text.AddRectTransform().sizeDelta = {400, 80};
    text.AddComponent<engine::Text>("", 56.0f);
    parts.preview = &previewObject.AddComponent<TextPreview>();

    engine::Object& swipe = parent.CreateChild("LineDrawer");
    swipe.AddComponent<engine::LineRenderer>();
    parts.drawer = &swipe.AddComponent<LineDrawer>();
    parts.drawer->textPreview = parts.preview;

    engine::Object& wheel = parent.CreateChild("Pan");
    wheel.SetLocalPosition(centre);
    wheel.SetLocalScale(scale);
    parts.pan = &wheel.AddComponent<Pan>();
    parts.pan->centerPoint = &wheel.CreateChild("CenterPoint");
    parts.pan->textPreview = parts.preview;
    return parts;
}

// World position of the slot that shows `letter` (upper case), -1 slot if none.
inline int SlotOf(const Pan& pan, const std::string& letter, const std::vector<int>& taken) {
    const auto map = pan.GetLetterTextPosIndex();
    for (const auto& [slot, index] : map) {
        if (pan.letterTexts[static_cast<size_t>(index)]->letter == letter &&
            std::find(taken.begin(), taken.end(), slot) == taken.end()) {
            return slot;
        }
    }
    return -1;
}

// The pointer path that spells `word` on the wheel: one point per letter.
inline std::vector<engine::Vec2> PathFor(const Pan& pan, const std::string& word) {
    std::vector<engine::Vec2> path;
    std::vector<int> taken;
    for (const std::string& letter : engine::utf8::Split(engine::utf8::ToUpper(word))) {
        const int slot = SlotOf(pan, letter, taken);
        if (slot < 0) {
            return {};
        }
        taken.push_back(slot);
        path.push_back(pan.letterPositions[static_cast<size_t>(slot)].XY());
    }
    return path;
}

}  // namespace wheeltest
