// The tutorial of the first levels: a small state machine over a dimming
// overlay. Level 1 walks the player through its first two words with a
// pointer tracing the wheel letters, the first levels show an idle pointer
// after 10 s without a solved word, level 3 offers free hints and level 12
// a free golden finger. Which lesson a level offers and the finished steps
// are TutorialRules'; this component shows the lesson.
//
//   TutorialManager::instance->EnterGame(level);                   // board built
//   TutorialManager::DealMessage(TutorialMessageType::FINISH_A_WORD);
//
// A component of the play screen; its object owns the overlay built from the
// screen file "TutorialUI". The play screen's buttons it lifts stay owned by
// the play screen. The first created instance registers itself, also as the
// session's TutorialView. Creating it
// sets the scene's fixed step to 0.05 s. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ClassInstance.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "puzzle/GameLevel.h"
#include "puzzle/TutorialRules.h"
#include "puzzle/TutorialView.h"

namespace engine {
class Object;
class Image;
class Text;
}  // namespace engine

class Cell;
class LineWord;
class PlayUI;

enum class TutorialState { INIT, SHOWING, WAITING_ACT, DONE, RESET };

class TutorialManager : public engine::Component,
                        public engine::ClassInstance<TutorialManager>,
                        public TutorialView {
public:
    static constexpr double kFixedStep = 0.05;
    static constexpr float kIdleSeconds = 10.0f;
    static constexpr float kSecondWordDelay = 1.8f;
    static constexpr float kTraceSeconds = 2.0f;
    static constexpr float kTitleFadeSeconds = 0.1f;
    static constexpr float kArrowBounce = 30.0f;
    static constexpr float kArrowBounceSeconds = 1.3f;
    static constexpr float kArrowBounceDelay = 1.0f;

    TutorialManager() {
        if (instance == nullptr) {
            engine::ClassInstance<TutorialManager>::RegisterInstance(this);
            engine::ClassInstance<TutorialView>::RegisterInstance(this);
        }
    }
    using engine::ClassInstance<TutorialManager>::instance;

    // Forwards to the registered tutorial, if any.
    static void DealMessage(TutorialMessageType type);
    // True while a registered tutorial runs its golden-finger step.
    static bool IsInHammertutorial();

    void EnterGame(const GameLevel& level);
    void OnPressGotitButton();
    // A tap on the overlay itself; ends the hint step.
    void OnPressBackGround();

    TutorialState mState = TutorialState::INIT;
    TutorialType mType = TutorialType::NONE;
    bool stateStarted = false;
    std::int32_t tutorialHint = 0;
    bool isTutorialHammer = false;
    engine::Handle<LineWord> currentLine;
    GameLevel gameLevel;
    engine::Handle<PlayUI> playUI;
    engine::Handle<Cell> curHammerCell;
    std::vector<engine::Vec3> pointerPath;

    float showBackGroundTimeDeltaTime = 0.5f;
    float showHintTextTime = 0.7f;
    float hideBackGroundTimeDeltaTime = 0.3f;

    engine::Image* backGround = nullptr;
    engine::Object* pointer = nullptr;
    engine::Object* arrowPointHint = nullptr;
    engine::Object* CellArrow = nullptr;
    engine::Object* tutorialTitleWithBtn = nullptr;
    engine::Object* tutorialTitleNoBtn = nullptr;
    engine::Object* tutorialTitleWithBtnBg = nullptr;
    engine::Object* tutorialTitleNoBtnBg = nullptr;
    engine::Object* hintBtn = nullptr;
    engine::Object* resetBtn = nullptr;
    engine::Object* settingBtn = nullptr;
    engine::Object* GotitBtn = nullptr;

protected:
    void Awake() override;
    void Update(float dt) override;
    void FixedUpdate(float dt) override;

private:
    struct Lifted {
        engine::Handle<engine::Object> object;
        bool hadOverride = false;
        int layer = 0;
        int order = 0;
    };

    void OnMessage(TutorialMessageType type) override;
    std::int32_t TutorialHints() const override { return tutorialHint; }
    void BuildOverlay();
    void FindPlayParts();
    void StartStep(TutorialType type);
    void ChangeState(TutorialState to);
    static bool Allowed(TutorialState from, TutorialState to);
    void EnterShowing();
    void EnterWaiting();
    void EnterDone();
    void EnterReset();
    void ShowWordStep(std::size_t lineIndex, const char* titleKey, const char* fallback);
    void ShowHintStep();
    void ShowFingerButtonStep();
    void ShowFingerCellStep();
    Cell* FingerTarget() const;
    void SetTargetTappable(bool tappable);
    void ResetWordStep();
    void PrepearShowWord0();
    engine::Routine ShowWord0After(float seconds);
    engine::Routine StartSecondWordAfter(float seconds);

    void UseTitle(bool withButton, const std::string& text);
    void SetOverlayAlpha(float overlay, float title);
    void SetTitleAlpha(engine::Object* title, engine::Object* background, float alpha);
    void HideOverlay();
    std::vector<bool> TracePath(const LineWord& line);
    void StartTrace();
    void StopTrace();
    void UpdateTrace(float dt);
    void PointArrowAt(engine::Object& target, float side);
    void UpdateArrow(float dt);
    void Lift(engine::Object* object);
    void PutBack();
    void SetAllCheckable(bool checkable);
    LineWord* LineAt(std::size_t index) const;
    LineWord* FirstUnshownLine() const;
    engine::Object* PlayPart(const char* path) const;
    double FixedNow() const;

    double m_showStart = 0.0;
    double m_hideStart = 0.0;
    bool m_tracing = false;
    float m_traceTime = 0.0f;
    bool m_arrowOn = false;
    float m_arrowTime = 0.0f;
    engine::Vec3 m_arrowRest;
    float m_arrowSide = 1.0f;
    std::vector<Lifted> m_lifted;
    engine::RoutineHandle m_idleRoutine;
};
