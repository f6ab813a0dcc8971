/*
 * Lays out the level's letters on a circle and tracks which letter sits on which slot. Load builds
 * the slots, swaps the letter objects through the pool and passes the slots' world positions to
 * the LineDrawer. In indexes, the position is the slot and the value is the letter, so Shuffle
 * only permutes that list and moves the objects to match. Slot numbers from a swipe are turned
 * back into letters by looking at where the objects really are, not by reading indexes.
 */
#include "board/input/Pan.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "art/GameSounds.h"
#include "board/TutorialManager.h"
#include "board/input/LetterText.h"
#include "board/input/LetterTextPoolManager.h"
#include "board/input/LineDrawer.h"
#include "board/input/TextPreview.h"
#include "board/input/WheelSlots.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/io/Utf8.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Audio.h"
#include "puzzle/Blog.h"

namespace {

std::vector<std::string> WheelLetters(const GameLevel& level) {
    return engine::utf8::Split(engine::utf8::Trim(level.letters));
}

}  // namespace

void Pan::Load(const GameLevel& level) {
    if (textPreview == nullptr) {
        textPreview = TextPreview::instance;
    }
    if (centerPoint == nullptr) {
        centerPoint = &GetObject();
    }
    gameLevel = level;
    const std::vector<std::string> letters = WheelLetters(level);
    numLetters = static_cast<int>(letters.size());
    indexes.clear();
    letterLocalPositions.clear();
    letterPositions.clear();

    RADIUS = WheelSlots::RadiusFor(numLetters);
    for (int k = 0; k < numLetters; ++k) {
        const float angle = engine::DegToRad(WheelSlots::AngleDegrees(k, numLetters));
        const engine::Vec3 local{RADIUS * std::cos(angle), RADIUS * std::sin(angle), 0};
        letterLocalPositions.push_back(local);
        letterPositions.push_back(centerPoint->TransformPoint(local));
    }

    // Old letters go back before new ones are taken, so they can be reused: going from five
    // letters to six creates one new object at most.
    for (LetterText* letter : letterTexts) {
        LetterTextPoolManager::Instance().DestroyItem(letter);
    }
    letterTexts.clear();

    // The drawer compares world positions, so the hit radius is scaled to world units too: at a
    // wheel scale of 0.5 it becomes 40 × 0.5 = 20. Both are taken at load time and do not follow a
    // wheel that moves or scales later.
    if (LineDrawer* drawer = LineDrawer::instance) {
        drawer->letterPositions = letterPositions;
        drawer->RADIUS = kHitRadius * centerPoint->LossyScale().x;
    }

    for (const std::string& character : letters) {
        LetterText& letter = LetterTextPoolManager::Instance().getItem();
        engine::Object& object = letter.GetObject();
        object.SetParent(centerPoint, false);
        object.SetAsFirstSibling();
        object.SetLocalScale(1.0f);
        letter.SetText(engine::utf8::ToUpper(character));
        letter.SetScale(1.0f);
        letter.Play("Show");
        letterTexts.push_back(&letter);
    }

    indexes.resize(static_cast<size_t>(numLetters));
    std::iota(indexes.begin(), indexes.end(), 0);
    UpdatePanWord();
    for (size_t i = 0; i < letterTexts.size(); ++i) {
        letterTexts[i]->GetObject().SetLocalPosition(letterLocalPositions[i]);
    }
}

// Spells the letters in slot order, so that character k of the preview's word is the letter on
// slot k and swiped slots can index it directly. For "eat" with indexes {2, 0, 1}, panWord is
// "tea" and the preview gets "TEA".
void Pan::UpdatePanWord() {
    const std::vector<std::string> letters = WheelLetters(gameLevel);
    panWord.clear();
    for (const int index : indexes) {
        panWord += letters[static_cast<size_t>(index)];
    }
    if (textPreview != nullptr) {
        textPreview->word = engine::utf8::ToUpper(panWord);
    }
}

void Pan::Shuffle() {
    WheelSlots::Shuffle(indexes, [](int m) { return engine::Random::Shared().Range(0, m); });
    UpdatePanWord();
    TutorialManager::DealMessage(TutorialMessageType::CLICK_SHUFFLE_BUTTON);

    for (size_t i = 0; i < letterTexts.size(); ++i) {
        engine::Object& object = letterTexts[i]->GetObject();
        object.SetLocalRotation(static_cast<float>(engine::Random::Shared().Range(-10, 10)));
        // Moving a letter needs the inverse of indexes, from letter to slot. With {2, 0, 1},
        // letter 0 is found at position 1 and so moves to slot 1.
        const auto slot = std::find(indexes.begin(), indexes.end(), static_cast<int>(i));
        const auto k = static_cast<size_t>(slot - indexes.begin());
        engine::tween::MoveLocal(object, letterLocalPositions[k], kShuffleSeconds);
    }
    engine::Audio::Get().PlaySound(GameSounds::kButton);
    Blog::Instance().shuffle += 1;
}

// Shuffle changes indexes at once while the objects still travel for kShuffleSeconds. Matching
// real positions to within one unit leaves a letter between slots out of the map, so it cannot be
// selected until it arrives.
std::map<int, int> Pan::GetLetterTextPosIndex() const {
    std::map<int, int> slots;
    for (size_t i = 0; i < letterTexts.size(); ++i) {
        const engine::Vec3 at = letterTexts[i]->GetObject().LocalPosition();
        for (size_t k = 0; k < letterLocalPositions.size(); ++k) {
            if (engine::Vec3::Distance(at, letterLocalPositions[k]) < 1.0f) {
                slots[static_cast<int>(k)] = static_cast<int>(i);
                break;
            }
        }
    }
    return slots;
}

// Keeps the order of the given slots but skips those with no resting letter, so the result can be
// shorter than the input.
std::vector<LetterText*> Pan::LettersAt(const std::vector<int>& slots) const {
    const std::map<int, int> map = GetLetterTextPosIndex();
    std::vector<LetterText*> letters;
    for (const int slot : slots) {
        if (const auto found = map.find(slot); found != map.end()) {
            letters.push_back(letterTexts[static_cast<size_t>(found->second)]);
        }
    }
    return letters;
}

void Pan::SetLetterScale(const std::vector<int>& slots) {
    for (LetterText* letter : LettersAt(slots)) {
        // The animator stays off while the letter is enlarged; SetLetterDefaultScale turns it on
        // again for the whole wheel.
        letter->SetAnimatorEnabled(false);
        letter->SetScale(letter->scale + 0.2f);
    }
}

void Pan::SetLetterDefaultScale() {
    if (letterTexts.empty()) {
        return;
    }
    const float base = letterTexts.front()->scale;
    for (LetterText* letter : letterTexts) {
        letter->SetAnimatorEnabled(true);
        letter->SetScale(base);
    }
}

void Pan::SetletterAni(const std::vector<int>& slots) {
    for (LetterText* letter : LettersAt(slots)) {
        letter->Play("Error");
    }
}

// Flags go by letter index, not by slot, so they stay with their letters through a shuffle. If the
// lists differ in length, the surplus letters keep their state and surplus flags are ignored.
void Pan::EnableLetters(const std::vector<bool>& flags) {
    for (size_t i = 0; i < letterTexts.size() && i < flags.size(); ++i) {
        letterTexts[i]->CanBeTouch(flags[i]);
        letterTexts[i]->ShowMask(!flags[i]);
    }
}

void Pan::EnableLetters(bool show) {
    EnableLetters(std::vector<bool>(letterTexts.size(), show));
}
