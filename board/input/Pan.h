// The letter wheel: one letter object per letter of the level on evenly
// spaced slots around the wheel's centre, the arrangement of letters over
// slots (changed by the shuffle button), the look of the selected letters,
// the shake of a rejected word and the tutorial's dimming.
//
//   Pan::instance->Load(level);     // from the play screen's InitUI
//   Pan::instance->Shuffle();       // the shuffle button
//
// Letter objects are children of centerPoint and come from and go back to
// LetterTextPoolManager. Registers itself as Pan::instance. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/ClassInstance.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "puzzle/GameLevel.h"

namespace engine {
class Object;
}
class LetterText;
class TextPreview;

class Pan : public engine::Component, public engine::ClassInstance<Pan> {
public:
    // The hit radius of the swipe in the wheel's own units: the half-width of a
    // letter glyph, scaled into world space at every load.
    static constexpr float kHitRadius = 40.0f;
    static constexpr float kShuffleSeconds = 0.15f;

    Pan() { RegisterInstance(this); }

    GameLevel gameLevel;
    int numLetters = 0;
    float RADIUS = 140.0f;
    engine::Object* centerPoint = nullptr;
    std::vector<engine::Vec3> letterLocalPositions;
    std::vector<engine::Vec3> letterPositions;
    std::vector<LetterText*> letterTexts;
    std::vector<int> indexes;
    std::string panWord;
    TextPreview* textPreview = nullptr;

    void Load(const GameLevel& level);
    void Shuffle();
    // Slot index -> letter index, for letters resting on a slot.
    std::map<int, int> GetLetterTextPosIndex() const;
    void SetletterAni(const std::vector<int>& slots);
    void SetLetterScale(const std::vector<int>& slots);
    void SetLetterDefaultScale();
    void EnableLetters(const std::vector<bool>& flags);
    void EnableLetters(bool show);

private:
    void UpdatePanWord();
    std::vector<LetterText*> LettersAt(const std::vector<int>& slots) const;
};
