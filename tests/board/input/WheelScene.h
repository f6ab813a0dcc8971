// Helpers for tests that swipe with injected pointer events at the wheel
// letters' real positions.
#pragma once

#include <string>
#include <vector>

#include "board/input/LetterText.h"
#include "board/input/LetterTextPoolManager.h"
#include "board/input/LineDrawer.h"
#include "board/input/Pan.h"
#include "board/input/TextPreview.h"
#include "board/input/WheelStage.h"
#include "engine/core/Object.h"
#include "engine/io/Utf8.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clip.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneDriver.h"

namespace wheeltest {

using WheelParts = WheelStage::Parts;

inline WheelParts BuildWheel(engine::Object& parent, engine::Vec3 centre = WheelStage::kCentre,
                             float scale = 1.0f) {
    // The letter prefab names the wheel's clips.
    engine::ClipLibrary::Instance().LoadFolder(std::string(WORDGAME_SOURCE_DIR) +
                                               "/resources/clips");
    return WheelStage::Build(parent, centre, scale);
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
