// The extra-word collector of the play screen: it remembers the extra words
// found in the current level (stored per level and language, so they survive
// a restart), tells the player when one was found already, and flies a new
// one from the word preview into the jar, whose badge counts the words
// found. The level's payout counts `extraWords` at completion.
//
//   ExtraWord::instance->loadExtraWord(level);               // the play screen's InitUI
//   ExtraWordView::instance->ProcessWorld(level, "TEAL");    // the session's CheckAnswer
//
// A component of the jar's object, which owns the flying word. Registers
// itself as ExtraWord::instance and as the session's ExtraWordView. The
// stored list and its rules are ExtraWordStore's. Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/ClassInstance.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "puzzle/ExtraWordStore.h"
#include "puzzle/ExtraWordView.h"
#include "puzzle/GameLevel.h"

namespace engine {
class Object;
class ClipPlayer;
class ParticleSystem;
class Text;
}  // namespace engine

class PlayUI;

class ExtraWord : public engine::Component,
                  public engine::ClassInstance<ExtraWord>,
                  public ExtraWordView {
public:
    static constexpr float kPreviewSeconds = 0.5f;
    static constexpr float kFlightSeconds = 0.6f;
    static constexpr float kFlightScale = 0.7f;
    static constexpr float kFlightBend = 0.4f;

    ExtraWord() {
        engine::ClassInstance<ExtraWord>::RegisterInstance(this);
        engine::ClassInstance<ExtraWordView>::RegisterInstance(this);
    }
    using engine::ClassInstance<ExtraWord>::instance;

    // The extra words found in the current level, in the order found.
    std::vector<std::string> extraWords;
    engine::Text* flyText = nullptr;
    engine::Object* beginPoint = nullptr;
    engine::Object* endPoint = nullptr;
    engine::ClipPlayer* ExtraWrodAni = nullptr;
    engine::ParticleSystem* ExtraWordEct = nullptr;
    PlayUI* playui = nullptr;
    // The jar's badge and its number; the badge hides at 0.
    engine::Object* countBadge = nullptr;
    engine::Text* countText = nullptr;

    // "PrefKey_ExtraWord_12_22", or "PrefKey_DailyExtraWord_2026-03-10_22".
    static std::string getPrefKey_ExtraWord(bool isDaily, std::int32_t level);

    void loadExtraWord(const GameLevel& level);
    void ProcessWorld(const GameLevel& level, const std::string& word) override;
    void addExtraWord(const GameLevel& level, const std::string& str);
    void clearExtraWord(const GameLevel& level);
    // The badge shows count; the play screen empties it when the words are paid.
    void ShowFoundCount(std::size_t count);

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowFlyText(bool show);
    void ResetFlyText();
    engine::Routine RepeatedWord();
    engine::Routine NewWord(std::string word);
    void Fly();
};
