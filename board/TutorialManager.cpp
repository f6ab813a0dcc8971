/*
 * Runs one tutorial step at a time through showing, waiting, done and reset. EnterGame clears what
 * the previous level left behind and picks the step; ChangeState then guards each move and calls
 * the matching Enter method. FixedUpdate drives the fades and the moves that depend on time, while
 * messages and taps end a step early or on completion. Update animates the pointer and the
 * bouncing arrow. Play-screen parts raised by Lift are recorded in m_lifted until PutBack restores
 * them. The idle pointer, WORD_0, skips the showing state: its routine sets WAITING_ACT directly
 * after the wait.
 */
#include "board/TutorialManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/Cell.h"
#include "board/LineWord.h"
#include "board/PlayUI.h"
#include "board/input/LetterText.h"
#include "board/input/Pan.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/io/TextFormat.h"
#include "engine/io/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/BackpackManager.h"

namespace {

constexpr const char* kOverlayScreen = "TutorialUI";
// Drawing order within the Overlay layer: the dimming image at 0, lifted play-screen parts at 10,
// and the titles, pointer and arrows at 11, so that they stay above what they point at.
constexpr int kLiftedOrder = 10;
constexpr int kOverlayOrder = 0;
// Extra seconds added to a fade before the state moves on, as long as one fixed step, so the last
// fade step is applied before the change.
constexpr float kStateSlack = 0.05f;
constexpr const char* kAnswerColour = "<color=#ce3702>{0}</color>";

void SetActive(engine::Object* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

// Takes elapsed fractions that may lie outside the range: a fade that has not begun yet is
// negative and gives 0.
float Clamp01(double value) {
    return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

// Two peaks per cycle, resting at both ends.
float TwoPeakBounce(float phase) {
    // Phase 0 gives 0, 0.25 gives 1, 0.5 gives 0 again and 0.75 gives 1; the absolute value turns
    // the sine's negative half into the second peak.
    return std::fabs(std::sin(2.0f * std::numbers::pi_v<float> * phase));
}

}  // namespace

// ---- class-wide entries -------------------------------------------------------

void TutorialManager::DealMessage(TutorialMessageType type) {
    // Without a registered tutorial the message is dropped, so callers need no check of their own.
    if (instance != nullptr) {
        instance->OnMessage(type);
    }
}

bool TutorialManager::IsInHammertutorial() {
    return instance != nullptr && instance->isTutorialHammer;
}

// ---- set-up -------------------------------------------------------------------------

void TutorialManager::Awake() {
    // This changes the step for the whole scene, not just for this component. The overlay fades
    // advance once per fixed step.
    GetScene().GetTime().SetFixedDeltaTime(kFixedStep);
    BuildOverlay();
}

void TutorialManager::BuildOverlay() {
    engine::Object& root = GetObject();
    // The overlay covers the whole play screen, whatever object holds it.
    if (root.GetRectTransform() == nullptr) {
        root.AddRectTransform() = engine::RectTransform::Stretch();
    }
    // The screen file is loaded only if the object does not already hold the overlay, so an
    // existing one is kept and not doubled.
    if (root.Find("BackGround") == nullptr) {
        engine::ScreenBindings bindings;
        bindings.Handler("OnPressGotitButton", [this] { OnPressGotitButton(); })
            .Handler("OnPressBackGround", [this] { OnPressBackGround(); });
        try {
            engine::ScreenLoader::Load(kOverlayScreen, root, bindings);
        } catch (const engine::ScreenError& error) {
            // A failed load is not fatal: the lookups below may then give null, and the methods
            // that use these parts check for it.
            engine::log::Debug("tutorial overlay not loaded: {}", error.what());
        }
    }
    engine::Object* overlay = root.FindDescendant("BackGround");
    backGround = overlay != nullptr ? overlay->GetComponent<engine::Image>() : nullptr;
    pointer = root.FindDescendant("Pointer");
    arrowPointHint = root.FindDescendant("ArrowPointHint");
    CellArrow = root.FindDescendant("CellArrow");
    tutorialTitleWithBtn = root.FindDescendant("TitleWithBtn");
    tutorialTitleNoBtn = root.FindDescendant("TitleNoBtn");
    tutorialTitleWithBtnBg = root.FindDescendant("TitleWithBtnBg");
    tutorialTitleNoBtnBg = root.FindDescendant("TitleNoBtnBg");
    GotitBtn = root.FindDescendant("GotitBtn");
    for (engine::Object* top :
         {overlay, pointer, arrowPointHint, CellArrow, tutorialTitleWithBtn, tutorialTitleNoBtn}) {
        // A part that already carries its own sorting override keeps it.
        if (top != nullptr && top->GetComponent<engine::SortingOverride>() == nullptr) {
            const bool isOverlay = top == overlay;
            top->AddComponent<engine::SortingOverride>(
                engine::SortingLayers::Index("Overlay"),
                isOverlay ? kOverlayOrder : kLiftedOrder + 1);
        }
    }
    HideOverlay();
}

void TutorialManager::FindPlayParts() {
    hintBtn = PlayPart("HintTF");
    resetBtn = PlayPart("ResetTF");
    settingBtn = PlayPart("MenuTF/SettingBtn");
}

// Null when the play screen is gone or has no object at the path. SetActive and Lift both accept
// null, so results can be passed straight on.
engine::Object* TutorialManager::PlayPart(const char* path) const {
    const PlayUI* play = playUI.Get();
    return play != nullptr ? play->GetObject().Find(path) : nullptr;
}

void TutorialManager::EnterGame(const GameLevel& level) {
    // The delayed second word and the idle wait belong to the previous level; left running, they
    // could start a step on the new board.
    StopAllRoutines();
    // Must come before the reset of curHammerCell, which is how SetTargetTappable finds the old
    // cell.
    SetTargetTappable(false);
    curHammerCell.Reset();
    PutBack();
    StopTrace();
    m_arrowOn = false;
    // Set before FindPlayParts, because PlayPart looks everything up through this handle.
    playUI = PlayUI::instance.Get();
    gameLevel = level;
    FindPlayParts();
    mType = TutorialType::NONE;
    // INIT is assigned directly, since ChangeState never enters it. StartStep needs INIT or RESET
    // to be able to move to SHOWING.
    mState = TutorialState::INIT;
    currentLine.Reset();
    isTutorialHammer = false;
    stateStarted = false;
    // Free hints belong to the hint step: entering a level again must not add to them.
    tutorialHint = 0;
    UseTitle(false, "");
    // Everything is switched on first, because an earlier level may have hidden some of it; the
    // rules below then hide what this level must not show.
    for (engine::Object* shown :
         {settingBtn, hintBtn, resetBtn, PlayPart("HammerTF"), PlayPart("PassingWordTF")}) {
        SetActive(shown, true);
    }
    SetActive(pointer, false);

    const std::int32_t furthest = TutorialRules::FurthestLevel();
    const TutorialLesson lesson = TutorialRules::LessonFor(furthest, level.level);
    if (!TutorialRules::ShowsFingerButton(furthest)) {
        SetActive(PlayPart("HammerTF"), false);
    }
    if (!TutorialRules::ShowsHintButton(lesson)) {
        SetActive(hintBtn, false);
    }
    if (lesson == TutorialLesson::FIRST_WORDS) {
        const LineWord* first = LineAt(0);
        const LineWord* second = LineAt(1);
        // Picks up where the board stands: with the first word already shown the lesson starts at
        // the second, and with both shown only the idle pointer is left.
        if (first != nullptr && !first->isShown()) {
            StartStep(TutorialType::WORD_1);
        } else if (second != nullptr && !second->isShown()) {
            StartStep(TutorialType::WORD_2);
        } else {
            PrepearShowWord0();
        }
    } else if (lesson == TutorialLesson::IDLE_POINTER) {
        PrepearShowWord0();
    } else if (lesson == TutorialLesson::FREE_HINTS) {
        tutorialHint += TutorialRules::kTutorialHints;
        // GiveLessonFinger runs only when the lesson is GOLDEN_FINGER, thanks to the
        // short-circuit, and the step starts only if it returns true.
        StartStep(TutorialType::HINT_RESET);
    } else if (lesson == TutorialLesson::GOLDEN_FINGER && TutorialRules::GiveLessonFinger()) {
        isTutorialHammer = true;
        StartStep(TutorialType::FINGER_BTN);
    }
    // No step has begun, so nothing else would switch off an overlay still visible from the
    // previous level. The idle pointer also comes through here, as it uses neither dimming nor
    // title.
    if (!stateStarted) {
        HideOverlay();
    }
}

// ---- state machine ------------------------------------------------------------------

void TutorialManager::StartStep(TutorialType type) {
    stateStarted = true;
    mType = type;
    ChangeState(TutorialState::SHOWING);
}

// Lists the legal moves. SHOWING may go straight to DONE, so a player who acts while the overlay
// is still fading in does not have to wait for WAITING_ACT.
bool TutorialManager::Allowed(TutorialState from, TutorialState to) {
    switch (to) {
        case TutorialState::SHOWING:
            return from == TutorialState::INIT || from == TutorialState::RESET;
        case TutorialState::WAITING_ACT:
            return from == TutorialState::SHOWING;
        case TutorialState::DONE:
            return from == TutorialState::SHOWING || from == TutorialState::WAITING_ACT;
        case TutorialState::RESET:
            return from == TutorialState::DONE;
        case TutorialState::INIT:
            break;
    }
    return false;
}

void TutorialManager::ChangeState(TutorialState to) {
    // Illegal moves are ignored silently. A second tap on the button during the fade-out asks for
    // DONE while already in DONE and changes nothing, so the step is not finished twice.
    if (!stateStarted || mType == TutorialType::NONE || !Allowed(mState, to)) {
        return;
    }
    mState = to;
    switch (to) {
        case TutorialState::SHOWING:
            EnterShowing();
            break;
        case TutorialState::WAITING_ACT:
            EnterWaiting();
            break;
        case TutorialState::DONE:
            EnterDone();
            break;
        case TutorialState::RESET:
            EnterReset();
            break;
        case TutorialState::INIT:
            break;
    }
}

void TutorialManager::EnterShowing() {
    const bool atOnce = mType == TutorialType::WORD_2 || mType == TutorialType::FINGER_CLICK;
    // Most steps leave the board undimmed for half a second first. WORD_1 started at 10.0 s gets a
    // start of 10.5, is fully dimmed at 11.0 and waits for the player from about 11.75. WORD_2 and
    // FINGER_CLICK follow directly on an earlier step and begin to fade at once.
    m_showStart = FixedNow() + (atOnce ? 0.0 : showBackGroundTimeDeltaTime);
    if (backGround != nullptr) {
        backGround->GetObject().SetActive(true);
    }
    // The image has just been activated and may hold the alpha of an earlier fade; without this it
    // could show until the next fixed step.
    SetOverlayAlpha(0.0f, 0.0f);
    switch (mType) {
        case TutorialType::WORD_1:
            ShowWordStep(0, "draw_first_word", "");
            break;
        case TutorialType::WORD_2:
            ShowWordStep(1, "good_job_draw_line", "");
            break;
        case TutorialType::HINT_RESET:
            ShowHintStep();
            break;
        case TutorialType::FINGER_BTN:
            ShowFingerButtonStep();
            break;
        case TutorialType::FINGER_CLICK:
            ShowFingerCellStep();
            break;
        case TutorialType::WORD_0:
        case TutorialType::NONE:
            break;
    }
}

void TutorialManager::EnterWaiting() {
    switch (mType) {
        case TutorialType::WORD_0:
        case TutorialType::WORD_1:
        case TutorialType::WORD_2:
            // Traces the path that ShowWordStep stored in pointerPath when the step began.
            StartTrace();
            break;
        case TutorialType::HINT_RESET:
            SetActive(arrowPointHint, true);
            break;
        case TutorialType::FINGER_BTN:
        case TutorialType::FINGER_CLICK:
            SetActive(CellArrow, true);
            break;
        case TutorialType::NONE:
            break;
    }
}

void TutorialManager::EnterDone() {
    // Must run before the switch below, where PrepearShowWord0 can change mType to WORD_0 and the
    // finished step would be lost.
    TutorialRules::FinishStep(mType);
    hideBackGroundTimeDeltaTime = 0.5f;
    m_hideStart = FixedNow();
    StopTrace();
    // Every step that dimmed letters gives the whole wheel back when it ends.
    if (Pan::instance != nullptr) {
        Pan::instance->EnableLetters(true);
    }
    switch (mType) {
        case TutorialType::WORD_2:
        case TutorialType::WORD_0:
            // The idle wait starts while the overlay is still fading out. mType is then WORD_0
            // with mState still DONE, which is why EnterReset handles WORD_0 and WORD_2 alike.
            PrepearShowWord0();
            break;
        case TutorialType::HINT_RESET:
            SetActive(arrowPointHint, false);
            break;
        default:
            break;
    }
}

void TutorialManager::EnterReset() {
    switch (mType) {
        case TutorialType::WORD_1:
            ResetWordStep();
            break;
        case TutorialType::WORD_2:
        case TutorialType::WORD_0:
            SetAllCheckable(true);
            PutBack();
            break;
        case TutorialType::HINT_RESET:
            PutBack();
            // Takes back the free hints that EnterGame granted for this step. The floor keeps the
            // count from going negative if it has been lowered in the meantime.
            tutorialHint = std::max(0, tutorialHint - TutorialRules::kTutorialHints);
            break;
        case TutorialType::FINGER_CLICK:
            isTutorialHammer = false;
            // Hides the cell's tap target again, now that the step no longer needs it.
            SetTargetTappable(false);
            PutBack();
            m_arrowOn = false;
            SetActive(CellArrow, false);
            break;
        case TutorialType::FINGER_BTN:
        case TutorialType::NONE:
            break;
    }
    HideOverlay();
    // From here ChangeState refuses every move until StartStep or the idle routine sets the flag
    // again.
    stateStarted = false;
}

void TutorialManager::ResetWordStep() {
    // Lowers the first word's cells and the wheel now; the second word's step lifts its own parts
    // when it starts.
    PutBack();
    const LineWord* second = LineAt(1);
    if (second != nullptr && !second->isShown()) {
        // Only the second word stays open until its step starts.
        StartRoutine(StartSecondWordAfter(kSecondWordDelay));
    } else {
        SetAllCheckable(true);
        PrepearShowWord0();
    }
}

engine::Routine TutorialManager::StartSecondWordAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // The state is RESET by now, from which SHOWING is allowed. EnterGame stops this routine if
    // the player changes level during the delay.
    StartStep(TutorialType::WORD_2);
}

void TutorialManager::OnMessage(TutorialMessageType type) {
    switch (type) {
        case TutorialMessageType::FINISH_A_WORD:
            // A solved word while the idle pointer only waits restarts its 10 s.
            if (mType == TutorialType::WORD_0 && mState != TutorialState::WAITING_ACT) {
                PrepearShowWord0();
                return;
            }
            [[fallthrough]];
        case TutorialMessageType::USE_TUTORIAL_HINT:
        case TutorialMessageType::CLICK_SHUFFLE_BUTTON:
        case TutorialMessageType::CLICK_FINGRE_CELL:
            // The message is not compared with the step type: any of these ends whichever step is
            // showing or waiting. In the other states it has no effect.
            if (mState == TutorialState::SHOWING || mState == TutorialState::WAITING_ACT) {
                ChangeState(TutorialState::DONE);
            }
            break;
        case TutorialMessageType::CLICK_FINGRE_BUTTON:
            if (mType == TutorialType::FINGER_BTN) {
                // Moves on to the cell step without passing through DONE or RESET. The finger
                // button therefore stays lifted and the wheel letters stay disabled until
                // FINGER_CLICK ends. stateStarted is still true from the button step, so
                // ChangeState accepts the move.
                mState = TutorialState::INIT;
                mType = TutorialType::FINGER_CLICK;
                ChangeState(TutorialState::SHOWING);
            }
            break;
    }
}

void TutorialManager::OnPressGotitButton() {
    ChangeState(TutorialState::DONE);
}

void TutorialManager::OnPressBackGround() {
    // Other steps ignore a tap on the dimmed area, so it cannot skip them.
    if (mType == TutorialType::HINT_RESET) {
        ChangeState(TutorialState::DONE);
    }
}

// ---- the steps -------------------------------------------------------------------------

void TutorialManager::ShowWordStep(std::size_t lineIndex, const char* titleKey,
                                   const char* fallback) {
    LineWord* line = LineAt(lineIndex);
    if (line == nullptr) {
        return;
    }
    // Order matters: every line is closed first, then the taught one is opened, so no other answer
    // is accepted during the step.
    SetAllCheckable(false);
    line->SetCheckable(true);
    currentLine = line;
    const std::string answer = engine::utf8::ToUpper(line->answer);
    // Two passes: the inner one puts the upper-case answer into the colour tag, the outer one puts
    // that coloured text into the localised sentence.
    UseTitle(false,
             engine::FormatText(LocalizedLanguage::Instance().GetLocalStr(titleKey, fallback),
                                {engine::FormatText(kAnswerColour, {answer})}));
    // One call does two jobs: it fills pointerPath for the later trace and returns the mask of
    // wheel letters the word needs, which are the ones left enabled.
    const std::vector<bool> taken = TracePath(*line);
    if (Pan::instance != nullptr) {
        Pan::instance->EnableLetters(taken);
    }
    // The word's cells and the wheel are raised above the dimming, so they stay bright while the
    // rest of the board is darkened.
    for (Cell* cell : line->cells) {
        Lift(&cell->GetObject());
    }
    Lift(PlayPart("PanBG"));
}

void TutorialManager::ShowHintStep() {
    UseTitle(true, LocalizedLanguage::Instance().GetLocalStr("its_useful_to_ shuffle"));
    Lift(hintBtn);
    if (Pan::instance != nullptr) {
        Pan::instance->EnableLetters(false);
    }
    if (hintBtn != nullptr && arrowPointHint != nullptr) {
        // Just above the button, pointing down at it.
        const engine::Rect button = hintBtn->WorldRect();
        const engine::Rect arrow = arrowPointHint->WorldRect();
        const engine::Vec3 at = hintBtn->Position();
        arrowPointHint->SetPosition({at.x, button.YMax() + arrow.size.y * 0.5f, at.z});
    }
}

void TutorialManager::ShowFingerButtonStep() {
    engine::Object* finger = PlayPart("HammerTF");
    SetActive(finger, true);
    Lift(finger);
    if (finger != nullptr) {
        // A side of 1 makes the arrow bounce upwards from its resting place; the cell step uses -1
        // to bounce downwards.
        PointArrowAt(*finger, 1.0f);
    }
    if (Pan::instance != nullptr) {
        Pan::instance->EnableLetters(false);
    }
    UseTitle(false,
             LocalizedLanguage::Instance().GetLocalStr("lets_hint_here", "Now Let's hit here"));
}

void TutorialManager::ShowFingerCellStep() {
    curHammerCell = FingerTarget();
    // With no hidden cell on the board there is no target, and the step shows only its title.
    if (Cell* cell = curHammerCell.Get()) {
        SetTargetTappable(true);
        Lift(&cell->GetObject());
        PointArrowAt(cell->GetObject(), -1.0f);
    }
    UseTitle(false,
             LocalizedLanguage::Instance().GetLocalStr("then_hint_here", "And then hit here"));
}

Cell* TutorialManager::FingerTarget() const {
    const PlayUI* play = playUI.Get();
    if (play == nullptr) {
        return nullptr;
    }
    // A shown letter takes no finger, so only hidden ones can be the target;
    // a board whose gold cells are all shown points at its first hidden cell.
    Cell* hidden = nullptr;
    for (const LineWord* line : play->lines) {
        for (Cell* cell : line->cells) {
            if (cell->isLetterShown()) {
                continue;
            }
            if (cell->bonusType() == BackpackManager::ItemType::GoldFlower) {
                return cell;
            }
            // Remembers the first hidden cell only, while the search goes on for a gold one, which
            // wins even if it comes later.
            hidden = hidden != nullptr ? hidden : cell;
        }
    }
    return hidden;
}

void TutorialManager::SetTargetTappable(bool tappable) {
    Cell* cell = curHammerCell.Get();
    if (cell == nullptr || cell->button == nullptr) {
        return;
    }
    // The cell's tap target is hidden unless a finger is armed.
    cell->button->GetObject().SetActive(tappable);
    // Interactable in both cases; whether the cell can be tapped depends on the activation above.
    cell->button->SetInteractable(true);
}

// ---- idle pointer ------------------------------------------------------------------------

void TutorialManager::PrepearShowWord0() {
    StopTrace();
    // With every word shown there is nothing to point at, and mType keeps its value. A wait that
    // is still running ends by itself, as it makes the same check when it wakes.
    if (FirstUnshownLine() == nullptr) {
        return;
    }
    mType = TutorialType::WORD_0;
    // Keeps a single wait alive, so each call restarts the count. A word solved 7 s into the wait
    // moves the pointer's appearance to 17 s after the first start.
    StopRoutine(m_idleRoutine);
    m_idleRoutine = StartRoutine(ShowWord0After(kIdleSeconds));
}

engine::Routine TutorialManager::ShowWord0After(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    LineWord* line = FirstUnshownLine();
    // Checked again after the wait, because words may have been solved or another step started in
    // the meantime.
    if (line == nullptr || mType != TutorialType::WORD_0) {
        co_return;
    }
    currentLine = line;
    stateStarted = true;
    // Set directly, as ChangeState would not allow this move from INIT, DONE or RESET. WAITING_ACT
    // makes the next solved word end the pointer through DONE.
    mState = TutorialState::WAITING_ACT;
    TracePath(*line);
    StartTrace();
}

// ---- pointer and arrows ----------------------------------------------------------------------

std::vector<bool> TutorialManager::TracePath(const LineWord& line) {
    pointerPath.clear();
    std::vector<bool> taken;
    if (Pan::instance == nullptr) {
        return taken;
    }
    const std::vector<LetterText*>& letters = Pan::instance->letterTexts;
    taken.assign(letters.size(), false);
    for (const std::string& character : engine::utf8::Split(engine::utf8::ToUpper(line.answer))) {
        for (std::size_t i = 0; i < letters.size(); ++i) {
            // Each wheel letter is used once, so repeated letters get separate stops. For ELSE on
            // a wheel E, L, S, E the first E takes index 0 and the last one index 3. A character
            // with no free match is left out of the path.
            if (!taken[i] && engine::utf8::ToUpper(letters[i]->letter) == character) {
                taken[i] = true;
                pointerPath.push_back(letters[i]->GetObject().Position());
                break;
            }
        }
    }
    return taken;
}

void TutorialManager::StartTrace() {
    // Also covers a missing wheel, for which TracePath leaves the path empty.
    if (pointer == nullptr || pointerPath.empty()) {
        return;
    }
    m_tracing = true;
    m_traceTime = 0.0f;
    pointer->SetActive(true);
    pointer->SetPosition(pointerPath.front());
}

void TutorialManager::StopTrace() {
    m_tracing = false;
    SetActive(pointer, false);
}

void TutorialManager::UpdateTrace(float dt) {
    if (!m_tracing || pointer == nullptr || pointerPath.empty()) {
        return;
    }
    // The remainder restarts the trace from the first letter every two seconds.
    m_traceTime = std::fmod(m_traceTime + dt, kTraceSeconds);
    const std::size_t segments = pointerPath.size() - 1;
    // A path of one letter has no segment to move along; below, segments - 1 would wrap around, as
    // the type is unsigned.
    if (segments == 0) {
        pointer->SetPosition(pointerPath.front());
        return;
    }
    // Each segment takes an equal share of the time, whatever its length. With three letters there
    // are two segments: at 1.5 s along is 1.5, so index is 1 and t is 0.5, halfway from the second
    // letter to the third.
    const float along = m_traceTime / kTraceSeconds * static_cast<float>(segments);
    const std::size_t index = std::min(segments - 1, static_cast<std::size_t>(along));
    const float t = along - static_cast<float>(index);
    const engine::Vec3 from = pointerPath[index];
    const engine::Vec3 to = pointerPath[index + 1];
    pointer->SetPosition(from + (to - from) * t);
}

void TutorialManager::PointArrowAt(engine::Object& target, float side) {
    if (CellArrow == nullptr) {
        return;
    }
    // Just above the target, so the arrow never hides it.
    const engine::Vec3 at = target.Position();
    // Half of both heights: a target 100 high and an arrow 60 high give a distance of 80.
    const float gap = (target.WorldRect().size.y + CellArrow->WorldRect().size.y) * 0.5f;
    CellArrow->SetPosition({at.x, at.y + gap, at.z});
    // Read back after the world position is set, because UpdateArrow adds the bounce in local
    // coordinates. Bouncing from a fixed rest also stops offsets from adding up.
    m_arrowRest = CellArrow->LocalPosition();
    m_arrowSide = side;
    m_arrowTime = 0.0f;
    m_arrowOn = true;
}

void TutorialManager::UpdateArrow(float dt) {
    if (!m_arrowOn || CellArrow == nullptr) {
        return;
    }
    m_arrowTime += dt;
    // The arrow rests for the first second. At 1.325 s running is 0.325, the phase is 0.25 and the
    // arrow is at its first peak, 30 units from rest.
    const float running = m_arrowTime - kArrowBounceDelay;
    const float phase =
        running > 0.0f ? std::fmod(running, kArrowBounceSeconds) / kArrowBounceSeconds : 0.0f;
    engine::Vec3 position = m_arrowRest;
    position.y += m_arrowSide * kArrowBounce * TwoPeakBounce(phase);
    CellArrow->SetLocalPosition(position);
}

// ---- overlay ----------------------------------------------------------------------------------

void TutorialManager::Update(float dt) {
    UpdateTrace(dt);
    UpdateArrow(dt);
}

void TutorialManager::FixedUpdate(float /*dt*/) {
    if (mType == TutorialType::NONE) {
        return;
    }
    const double now = FixedNow();
    if (mState == TutorialState::SHOWING) {
        const double shown = now - m_showStart;
        // The title starts to appear only once the dimming is complete: 0.55 s into the fade the
        // overlay is at 1 and the title at 0.5.
        SetOverlayAlpha(Clamp01(shown / showBackGroundTimeDeltaTime),
                        Clamp01((shown - showBackGroundTimeDeltaTime) / kTitleFadeSeconds));
        if (shown >= showBackGroundTimeDeltaTime + showHintTextTime + kStateSlack) {
            ChangeState(TutorialState::WAITING_ACT);
        }
    } else if (mState == TutorialState::DONE) {
        const double hidden = now - m_hideStart;
        // Overlay and title leave together: at 0.25 s of a 0.5 s fade both are at half strength,
        // and RESET follows at about 0.55 s.
        const float alpha = 1.0f - Clamp01(hidden / hideBackGroundTimeDeltaTime);
        SetOverlayAlpha(alpha, alpha);
        if (hidden >= hideBackGroundTimeDeltaTime + kStateSlack) {
            ChangeState(TutorialState::RESET);
        }
    }
}

void TutorialManager::UseTitle(bool withButton, const std::string& text) {
    SetActive(tutorialTitleWithBtn, withButton);
    SetActive(tutorialTitleNoBtn, !withButton);
    // Exactly one of the two titles is active; the text goes to its Text child, or nowhere if that
    // is absent.
    engine::Object* title = withButton ? tutorialTitleWithBtn : tutorialTitleNoBtn;
    engine::Object* label = title != nullptr ? title->Find("Text") : nullptr;
    if (auto* shown = label != nullptr ? label->GetComponent<engine::Text>() : nullptr) {
        shown->SetText(text);
    }
}

void TutorialManager::SetOverlayAlpha(float overlay, float title) {
    if (backGround != nullptr) {
        // The dimming stops at three quarters, so the board stays visible behind it.
        backGround->SetAlpha(overlay * 0.75f);
    }
    SetTitleAlpha(tutorialTitleWithBtn, tutorialTitleWithBtnBg, title);
    SetTitleAlpha(tutorialTitleNoBtn, tutorialTitleNoBtnBg, title);
}

void TutorialManager::SetTitleAlpha(engine::Object* title, engine::Object* background,
                                    float alpha) {
    if (title == nullptr) {
        return;
    }
    for (engine::Graphic* graphic : title->GetComponentsInChildren<engine::Graphic>(true)) {
        graphic->SetAlpha(alpha);
    }
    if (background != nullptr) {
        // The title's background grows from nothing to full size with the same value that fades
        // the text.
        background->SetLocalScale(alpha);
    }
}

// Does not touch the pointer, which StopTrace hides, and leaves lifted parts to PutBack.
void TutorialManager::HideOverlay() {
    if (backGround != nullptr) {
        backGround->GetObject().SetActive(false);
    }
    SetActive(tutorialTitleWithBtn, false);
    SetActive(tutorialTitleNoBtn, false);
    SetActive(arrowPointHint, false);
    SetActive(CellArrow, false);
}

void TutorialManager::Lift(engine::Object* object) {
    if (object == nullptr) {
        return;
    }
    // Held by handle, not by pointer, so PutBack can skip an object that no longer exists.
    Lifted entry{object->GetHandle()};
    engine::SortingOverride* sorting = object->GetComponent<engine::SortingOverride>();
    if (sorting != nullptr) {
        // Remembers the object's own layer and order. Without an earlier override the entry keeps
        // hadOverride false, and PutBack removes the one added here.
        entry.hadOverride = true;
        entry.layer = sorting->Layer();
        entry.order = sorting->Order();
    } else {
        sorting = &object->AddComponent<engine::SortingOverride>();
    }
    sorting->Set(engine::SortingLayers::Index("Overlay"), kLiftedOrder);
    m_lifted.push_back(entry);
}

void TutorialManager::PutBack() {
    // Newest first, so an object lifted twice ends with its own setting.
    for (auto it = m_lifted.rbegin(); it != m_lifted.rend(); ++it) {
        engine::Object* object = it->object.Get();
        engine::SortingOverride* sorting =
            object != nullptr ? object->GetComponent<engine::SortingOverride>() : nullptr;
        if (sorting == nullptr) {
            continue;
        }
        if (it->hadOverride) {
            sorting->Set(it->layer, it->order);
        } else {
            sorting->Remove();
        }
    }
    // Emptied so that a second call does nothing; EnterGame calls this whether or not a step was
    // running.
    m_lifted.clear();
}

// ---- lines
// ---------------------------------------------------------------------------------------

void TutorialManager::SetAllCheckable(bool checkable) {
    if (const PlayUI* play = playUI.Get()) {
        for (LineWord* line : play->lines) {
            line->SetCheckable(checkable);
        }
    }
}

LineWord* TutorialManager::LineAt(std::size_t index) const {
    const PlayUI* play = playUI.Get();
    return play != nullptr && index < play->lines.size() ? play->lines[index] : nullptr;
}

LineWord* TutorialManager::FirstUnshownLine() const {
    const PlayUI* play = playUI.Get();
    if (play == nullptr) {
        return nullptr;
    }
    // First in the board's line order, which also decides the word the idle pointer traces.
    const auto found = std::find_if(play->lines.begin(), play->lines.end(),
                                    [](const LineWord* line) { return !line->isShown(); });
    return found != play->lines.end() ? *found : nullptr;
}

double TutorialManager::FixedNow() const {
    // The start times and the checks in FixedUpdate both use this clock, so their differences are
    // true elapsed times.
    return GetScene().GetTime().FixedTime();
}
