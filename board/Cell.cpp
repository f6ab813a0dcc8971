/*
 * Shows one board cell and plays its letter, stub, bonus, hint and fade-out animations. The facts
 * live in the session's BoardModel; the cell holds an index into it, asks the model to make each
 * change and then displays the outcome. Bonuses pass from a spark to the active look and on to a
 * reward, through routines, tweens and timers that can outlive the moment they were started in, so
 * they check state again when they resume. A pooled cell must be bound before it shows model
 * state, and ResetState cuts that tie and restores the neutral look.
 */
#include "board/Cell.h"

#include <algorithm>

#include "board/BoardSprites.h"
#include "board/CellEffectItem.h"
#include "board/CellEffectManager.h"
#include "board/CellMoveAni.h"
#include "board/LineWord.h"
#include "board/PlayUI.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/GameLevelController.h"
#include "screens/CoinsAniManager.h"
#include "screens/PlayUtils.h"

namespace {

// A third of the gold ring. Three of them make 0.999, not 1, so a full ring depends on the last
// step of FixedUpdate passing the target.
constexpr float kThird = 0.333f;
constexpr float kRingStep = 0.03f;
constexpr float kActivationWaitStep = 0.4f;
constexpr float kSparkFlight = 0.75f;
constexpr float kHintFlight = 0.8f;
// Longer than the 0.8 s hint flight, so the spark still exists when it reaches the cell.
constexpr float kHintSparkLife = 1.5f;
constexpr float kRewardFlight = 0.6f;
constexpr const char* kShineClip = "CircleShine";
constexpr const char* kBreathClip = "Cell_Breath";

using ItemType = BackpackManager::ItemType;

void SetActive(engine::Object* o, bool active) {
    if (o) {
        o->SetActive(active);
    }
}

template <class W>
void SetActive(W* widget, bool active) {
    if (widget) {
        widget->GetObject().SetActive(active);
    }
}

CellEffectManager* Effects() {
    return CellEffectManager::Instance;
}

void PlayEffect(CellEffectItem* item) {
    if (item) {
        item->play();
    }
}

BoardModel& TheBoard() {
    return GameLevelController::Instance().board;
}

}  // namespace

// Ties the view to one model cell. The session is kept as a handle, so once it is gone Board and
// Model give null and the getters fall back to their defaults.
void Cell::Bind(int cell, engine::Handle<GameLevelController> session) {
    index = cell;
    m_session = std::move(session);
}

BoardModel* Cell::Board() const {
    GameLevelController* session = m_session.Get();
    return session != nullptr ? &session->board : nullptr;
}

// Gives null for an unbound cell (index -1), a lost session or an index past the end. The result
// points into the board's cells vector, so fetch it again after anything that may rebuild the
// board instead of storing it.
BoardCell* Cell::Model() const {
    BoardModel* board = Board();
    return board != nullptr && index >= 0 && static_cast<std::size_t>(index) < board->cells.size()
               ? &board->cells[static_cast<std::size_t>(index)]
               : nullptr;
}

bool Cell::isLetterShown() const {
    const BoardCell* cell = Model();
    return cell != nullptr && cell->shown;
}

// Translates the model's line indices into views and skips lines that have none, so the result can
// be shorter than LineCount. It is a separate list, and a caller can walk it while the model's own
// list changes.
std::vector<LineWord*> Cell::lines() const {
    std::vector<LineWord*> views;
    const BoardCell* cell = Model();
    const PlayUI* play = PlayUI::instance;
    if (cell == nullptr || play == nullptr) {
        return views;
    }
    views.reserve(cell->lines.size());
    for (const int line : cell->lines) {
        if (LineWord* view = LineWord::ViewOf(*play, line)) {
            views.push_back(view);
        }
    }
    return views;
}

std::size_t Cell::LineCount() const {
    const BoardCell* cell = Model();
    return cell != nullptr ? cell->lines.size() : 0;
}

// Without a model this answers true, unlike isLetterShown; bonusType is None in that case, so
// UpdateBonusState merely puts up the normal face.
bool Cell::canResponseBonus() const {
    const BoardCell* cell = Model();
    return cell == nullptr || cell->canResponseBonus;
}

ItemType Cell::bonusType() const {
    const BoardCell* cell = Model();
    return cell != nullptr ? cell->bonus.type : ItemType::None;
}

int Cell::bonusCoins() const {
    const BoardCell* cell = Model();
    return cell != nullptr ? cell->coins : 0;
}

Cell::BonusState Cell::bonusState() const {
    const BoardCell* cell = Model();
    return cell != nullptr ? cell->bonus.state : BonusState::Normal;
}

int Cell::ActiveCountLeft() const {
    const BoardCell* cell = Model();
    return cell != nullptr ? cell->bonus.countLeft : 0;
}

std::vector<Cell*> Cell::ActiveCells() {
    std::vector<Cell*> views;
    for (const int cell : TheBoard().activeCells) {
        if (Cell* view = ViewOf(cell)) {
            views.push_back(view);
        }
    }
    return views;
}

Cell* Cell::ViewOf(int cell) {
    const PlayUI* play = PlayUI::instance;
    if (play == nullptr || cell < 0) {
        return nullptr;
    }
    Cell* view = play->CellMap.At(static_cast<std::size_t>(cell));
    // The index must match as well: a view that was reset carries -1 and must not be taken for the
    // model cell that once used its slot.
    return view != nullptr && view->index == cell ? view : nullptr;
}

// Finds the parts by their path in the prefab, so renaming a child there breaks the link here. A
// part that is not found stays null, and the methods below test for that before use.
void Cell::Awake() {
    engine::Object& o = GetObject();
    auto find = [&](const char* path) { return o.Find(path); };
    auto image = [&](const char* path) {
        engine::Object* f = find(path);
        return f ? f->GetComponent<engine::Image>() : nullptr;
    };
    Frame = image("Ani/Frame");
    HintBg = image("Ani/HintBg");
    StubsTR = find("Stubs");
    Stubs = StubsTR;
    Img_Stub_0 = image("Stubs/Img_Stub_0");
    Img_Stub_60 = image("Stubs/Img_Stub_60");
    Img_Stub__60 = image("Stubs/Img_Stub__60");
    CircleOutside = image("Ani/CircleOutside");
    CircleInside = image("Ani/CircleOutside/CircleInside");
    if (engine::Object* shine = find("Ani/CircleOutside/CircleAni")) {
        CircleAni = shine->GetComponent<engine::ClipPlayer>();
    }
    if (engine::Object* text = find("Ani/Letter")) {
        letterText = text->GetComponent<engine::Text>();
        // Animate and ResetState both bring the letter back to this position, so it has to be read
        // before anything moves the text.
        m_letterRestPosition = text->LocalPosition();
    }
    if (engine::Object* ani = find("Ani")) {
        CellAni = ani->GetComponent<engine::Animator>();
    }
    if (Frame) {
        FrameAni = Frame->GetObject().GetComponent<engine::ClipPlayer>();
    }
    if (engine::Object* b = find("Button")) {
        button = b->GetComponent<engine::Button>();
        if (button) {
            button->OnClick().Add([this] { OnCellClicked(); });
        }
    }
}

void Cell::setCoordinate(int cols, int rows) {
    nCols = cols;
    nRows = rows;
}

bool Cell::InActiveCells() const {
    // The Model test also covers Board: a model cell can be found only when the board exists.
    return Model() != nullptr && Board()->IsActive(index);
}

// ---- letter ----------------------------------------------------------------

void Cell::SetText(const std::string& text) {
    if (letterText) {
        letterText->SetText(text);
    }
}

void Cell::SetLetterVisible(bool visible) {
    SetActive(letterText, visible);
}

void Cell::SetFaceVisible(bool visible) {
    SetActive(Frame, visible);
}

// Pops the letter in from a shifted, enlarged start. The percent is the letter's place in its word
// and sets the sideways shift, (0.5 - percent) * -30: 0 starts 15 units to the left, 0.5 in the
// middle, 1 starts 15 to the right.
void Cell::Animate(float percent) {
    SetText(letter);
    if (!letterText) {
        return;
    }
    engine::Object& text = letterText->GetObject();
    // An earlier pop may still be running, and its tweens would fight the new ones over the same
    // position and scale.
    GetScene().Tweens().Kill(text);
    text.SetLocalPosition({(0.5f - percent) * -30.0f, -2.0f, 0.0f});
    text.SetLocalScale(1.3f);
    if (CellAni) {
        // The animator is switched off while the tweens drive the letter, and comes back after
        // 0.12 s to play its own bump.
        CellAni->SetEnabled(false);
    }
    letterText->SetAlpha(0.2f);
    engine::tween::MoveLocal(text, m_letterRestPosition, 0.15f);
    engine::tween::Scale(text, 1.0f, 0.15f);
    GetObject().Invoke(
        [this] {
            if (CellAni) {
                CellAni->SetEnabled(true);
                CellAni->SetTrigger("IsBig");
            }
        },
        0.12f);
}

void Cell::PlayCollectAni(int textIndex, int /*totalNum*/, int /*cellIndex*/) {
    PlayUI* play = PlayUI::instance;
    if (!play || textIndex < 0 || textIndex >= static_cast<int>(play->CollectTexts.size())) {
        return;
    }
    CellMoveAni* flying = play->CollectTexts[static_cast<std::size_t>(textIndex)];
    engine::Object* animated = GetObject().Find("Ani");
    if (!flying || !animated || !play->PassingWord_Ani || !play->CollectTextsParent) {
        return;
    }
    engine::Object& collector = play->PassingWord_Ani->GetObject();
    // The routine outlives this call, so it gets handles instead of references. It runs on the
    // cell's object, which means that ResetState stops it too.
    GetObject().StartRoutine(flying->Show(animated->GetHandle(), collector.Parent()->GetHandle(),
                                          LineScale, letter, collector.LocalPosition(),
                                          play->CollectTextsParent->GetHandle()));
}

// ---- stubs -----------------------------------------------------------------

engine::Image* Cell::StubOf(int direction) const {
    // The codes are BoardGeometry's directions: 0 horizontal, 4 rising, 5 falling. Any other value
    // has no stub, and ShowStub then does nothing.
    switch (direction) {
        case 0:
            return Img_Stub_0;
        case 4:
            return Img_Stub_60;
        case 5:
            return Img_Stub__60;
        default:
            return nullptr;
    }
}

void Cell::ShowStub(int direction, bool show) {
    SetActive(StubOf(direction), show);
}

void Cell::InitStubs() {
    const BoardCell* cell = Model();
    const PlayUI* play = PlayUI::instance;
    if (cell == nullptr || play == nullptr) {
        return;
    }
    for (const int line : cell->lines) {
        const LineWord* view = LineWord::ViewOf(*play, line);
        // A stub leads to the next letter of the word, so the last cell gets none: in STONE the
        // cells S, T, O and N show one and E does not. A crossing cell can show one for each of
        // its words.
        if (view != nullptr && !view->IsLastCell(this)) {
            ShowStub(view->direction, true);
        }
    }
}

// ---- build and restore -----------------------------------------------------

void Cell::SetFacePicture() {
    if (!Frame) {
        return;
    }
    // Without a model the type is None, which gives the normal face; ResetState relies on this.
    switch (bonusType()) {
        case ItemType::SilverKey:
            Frame->SetSprite(BoardSprites::FaceSilver);
            break;
        case ItemType::GoldFlower:
            Frame->SetSprite(BoardSprites::FaceGold);
            break;
        default:
            Frame->SetSprite(BoardSprites::FaceNormal);
            break;
    }
}

void Cell::InitAfterMapBuild() {
    InitBonusState();
    if (LineWord::CellNeedDisplear) {
        InitStubs();
        SetLetterVisible(false);
    }
    // Set last, because EnterActiveState starts no spark while this is false. That keeps the build
    // itself free of activation effects.
    isInited = true;
}

// Takes the saved bonus type back into the model first, since the face and the state below are
// read from there. On a freshly reset cell isInited is still false, so no spark flies from here;
// Appear gives an active cell its look.
void Cell::InitFromSavedState(int type) {
    if (Model() != nullptr) {
        Board()->RestoreBonus(index, type);
    }
    SetFacePicture();
    if (bonusState() == BonusState::Finish) {
        if (LineWord::CellNeedDisplear) {
            SetFaceVisible(false);
        }
    } else {
        SetText(letter);
        EnterActiveState();
    }
    if (LineWord::CellNeedDisplear) {
        InitStubs();
    }
    isInited = true;
}

void Cell::Appear() {
    SetFaceVisible(true);
    SetActive(StubsTR, true);
    SetLetterVisible(true);
    if (InActiveCells()) {
        if (bonusType() == ItemType::SilverKey) {
            if (CellEffectManager* fx = Effects()) {
                PlayEffect(fx->AddEffectToCell(CellEffectType::StarPar, this));
            }
        } else if (bonusType() == ItemType::GoldFlower) {
            if (FrameAni) {
                FrameAni->Play(kBreathClip);
            }
            SetActive(CircleOutside, true);
            if (CircleOutside) {
                CircleOutside->GetObject().SetLocalScale(1.0f);
            }
            // Lines still open on the cell stand for thirds still missing: two left fill the ring
            // to 0.333, one left to 0.666. The fill is set directly, with no animation.
            SetRingFill((3.0f - static_cast<float>(LineCount())) * kThird);
        }
    }
    // Puffs on cells whose column and row add up to an even number, such as (2, 0) but not (2, 1),
    // so only part of the board smokes.
    if ((nCols + nRows) % 2 == 0) {
        if (CellEffectManager* fx = Effects()) {
            PlayEffect(fx->AddEffectToCellAutoRemove(CellEffectType::Smoke, this, nullptr));
        }
    }
}

Cell::SavedCellStruct Cell::GetSavedCellStruct() const {
    return {nCols, nRows, static_cast<int>(bonusType())};
}

// ---- bonus machine ---------------------------------------------------------

void Cell::InitBonusState() {
    if (Model() != nullptr) {
        Board()->InitBonus(index);
    }
    if (canResponseBonus()) {
        UpdateBonusState(BonusState::Normal);
    }
}

// Shows the state the board's cell has just entered.
void Cell::UpdateBonusState(BonusState state) {
    if (!canResponseBonus()) {
        return;
    }
    // A cell without a bonus has no states to show, so whatever state is passed it just gets its
    // plain face.
    if (bonusType() == ItemType::None) {
        if (Frame) {
            Frame->SetSprite(BoardSprites::FaceNormal);
        }
        return;
    }
    switch (state) {
        case BonusState::Normal:
            EnterNormalState();
            break;
        case BonusState::Active:
            EnterActiveState();
            break;
        case BonusState::Finish:
            EnterFinishState();
            break;
        default:
            break;
    }
}

void Cell::EnterNormalState() {
    SetFacePicture();
}

void Cell::EnterActiveState() {
    if (isInited && canResponseBonus()) {
        GetObject().StartRoutine(ActivationRoutine(ActiveDelayTime));
    }
}

// A gold cell's reward waits for the ring: the last third is filled first and FixedUpdate then
// calls OnCircleFinish. A silver cell has no ring and starts its reward routine at once. In both
// cases onCollectFinish is called right away, before the reward animation is over.
void Cell::EnterFinishState() {
    if (bonusType() == ItemType::GoldFlower) {
        UpdateBonusProgress();
    } else if (bonusType() == ItemType::SilverKey) {
        if (CellEffectManager* fx = Effects()) {
            fx->RemoveEffectFromCell(CellEffectType::StarPar, this);
        }
        GetObject().StartRoutine(SilverCollectRoutine());
    }
    if (FrameAni) {
        FrameAni->Stop();
    }
    if (onCollectFinish) {
        onCollectFinish(this);
    }
}

void Cell::ActiveFromLine(LineWord* /*line*/) {
    if (Model() == nullptr) {
        return;
    }
    // The model decides what a solved line means for the bonus and the view only plays the step it
    // returns. Advance moves the gold ring on without a change of state.
    switch (Board()->ActivateFromLine(index)) {
        case BonusStep::Activate:
            UpdateBonusState(BonusState::Active);
            break;
        case BonusStep::Advance:
            UpdateBonusProgress();
            break;
        case BonusStep::Finish:
            UpdateBonusState(BonusState::Finish);
            break;
        case BonusStep::None:
            break;
    }
}

engine::Routine Cell::ActivationRoutine(float delay) {
    // Raised before the wait and lowered after it, so an activation started with the raised value
    // waits 0.4 s longer and the sparks do not all leave together.
    ActiveDelayTime += kActivationWaitStep;
    co_await engine::WaitForSeconds{delay};
    ActiveDelayTime -= kActivationWaitStep;
    // The cell may have left the active set or lost its last line during the wait, and then no
    // spark is due.
    if (!InActiveCells() || LineCount() == 0) {
        co_return;
    }
    PlayUI* play = PlayUI::instance;
    if (!play) {
        co_return;
    }
    if (bonusType() == ItemType::SilverKey && bonusCoins() > 0) {
        const float bend = static_cast<float>(CoinsOffset) * -0.1f;
        // Flipping the sign makes the next spark that reads this value curve to the other side.
        CoinsOffset = -CoinsOffset;
        FlySparkFrom(play->CoinsIcon, bend);
    } else if (bonusType() == ItemType::GoldFlower) {
        const float bend = static_cast<float>(FlowerOffset) * 0.1f;
        FlowerOffset = -FlowerOffset;
        FlySparkFrom(play->GoldFlowerIcon, bend);
    }
}

void Cell::FlySparkFrom(engine::Object* icon, float bend) {
    CellEffectManager* fx = Effects();
    if (!fx || !icon || !icon->Parent()) {
        return;
    }
    CellEffectItem* spark =
        fx->AddEffectToCellAutoRemove(CellEffectType::ActiveLine, this, nullptr);
    if (!spark) {
        return;
    }
    engine::Object& go = spark->GetObject();
    go.SetActive(false);
    go.SetParent(icon->Parent(), true);
    // The effect was created on the cell and keeps its place when it moves under the icon's
    // parent, so its local position is now the flight's target in the icon's own space. Reading it
    // after the next move would give the start instead. The object stays inactive meanwhile, so it
    // is not seen jumping.
    const engine::Vec3 target = go.LocalPosition();
    const engine::Vec3 from = icon->LocalPosition();
    go.SetLocalPosition(from);
    go.SetActive(true);
    spark->play();
    const auto path = PlayUtils::GetQuadPath(from, target, bend);
    // The tween runs on the spark, not on the cell, so the cell may be destroyed before it lands;
    // the handle then gives null.
    engine::Handle<Cell> self(this);
    engine::tween::MoveLocalPath(go, {path.begin(), path.end()}, kSparkFlight,
                                 engine::PathType::Linear)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([self] {
            if (Cell* cell = self.Get()) {
                cell->ShowActiveActiveEffect();
            }
        });
}

void Cell::ShowActiveActiveEffect() {
    // Runs when the spark lands, 0.75 s after it left. By then the bonus may have finished or its
    // chain may have broken, and an active look would be wrong.
    if (!InActiveCells() || ActiveCountLeft() <= 0) {
        return;
    }
    if (CellAni) {
        CellAni->SetTrigger("IsBig");
    }
    CellEffectManager* fx = Effects();
    if (fx) {
        PlayEffect(fx->AddEffectToCellAutoRemove(CellEffectType::Active, this, nullptr));
    }
    if (letterText) {
        letterText->GetObject().SetLocalScale(1.0f);
    }
    if (bonusType() == ItemType::SilverKey) {
        if (fx) {
            PlayEffect(fx->AddEffectToCell(CellEffectType::StarPar, this));
        }
    } else if (bonusType() == ItemType::GoldFlower) {
        if (FrameAni) {
            FrameAni->Play(kBreathClip);
        }
        SetActive(CircleOutside, true);
        if (CircleOutside) {
            CircleOutside->GetObject().SetLocalScale(1.0f);
        }
        // Set before RandomShowCircle, whose repeat timer goes on only while this is true.
        isCircleEnable = true;
        RandomShowCircle();
        // With two activations left the target is 0.333, with one left 0.666. Unlike
        // UpdateBonusProgress, this lets the ring grow from its present fill.
        TargetProgress = (3.0f - static_cast<float>(ActiveCountLeft())) * kThird;
        IsCircleProgress = true;
    }
}

// Shines for 1.5 s and schedules itself again after 3 to 6 s, so one shine has ended before the
// next begins. The timers belong to the play screen, and cancelling the cell's own invokes does
// not remove them; a timer that finds isCircleEnable cleared, or the cell gone, starts no further
// round.
void Cell::RandomShowCircle() {
    PlayUI* play = PlayUI::instance;
    if (!CircleAni || !play) {
        return;
    }
    CircleAni->GetObject().SetActive(true);
    CircleAni->Play(kShineClip);
    engine::Handle<Cell> self(this);
    engine::Object& owner = play->GetObject();
    owner.Invoke(
        [self] {
            if (Cell* cell = self.Get(); cell && cell->CircleAni) {
                cell->CircleAni->Stop();
                cell->CircleAni->GetObject().SetActive(false);
            }
        },
        1.5f);
    owner.Invoke(
        [self] {
            if (Cell* cell = self.Get(); cell && cell->isCircleEnable) {
                cell->RandomShowCircle();
            }
        },
        engine::Random::Shared().Range(3.0f, 6.0f));
}

void Cell::UpdateBonusProgress() {
    if (bonusType() != ItemType::GoldFlower) {
        return;
    }
    SetActive(CircleOutside, true);
    TargetProgress = (3.0f - static_cast<float>(ActiveCountLeft())) * kThird;
    // Starts one third below the target so that only the newest third is seen filling: with one
    // activation left the ring runs from 0.333 to 0.666. A negative start is clamped to 0 by
    // SetRingFill.
    SetRingFill(TargetProgress - kThird);
    IsCircleProgress = true;
}

float Cell::RingFill() const {
    return CircleInside ? CircleInside->FillAmount() : 0.0f;
}

void Cell::SetRingFill(float fill) {
    if (CircleInside) {
        CircleInside->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
    }
}

// Adds 0.03 per fixed step until the target is reached or passed; the step after that ends the
// animation. From 0.333 towards 0.666, eleven steps give 0.663 and the twelfth 0.693, where it
// stops.
void Cell::FixedUpdate(float /*dt*/) {
    if (!IsCircleProgress) {
        return;
    }
    const float fill = RingFill();
    if (fill < TargetProgress) {
        SetRingFill(std::min(1.0f, fill + kRingStep));
        return;
    }
    IsCircleProgress = false;
    // Only the last third gets here: from 0.666, twelve steps would give 1.026, which is capped at
    // 1. The earlier targets stop well short of it and leave the bonus open.
    if (fill >= 1.0f) {
        OnCircleFinish();
    }
}

void Cell::OnCircleFinish() {
    isCircleEnable = false;
    if (CircleAni) {
        CircleAni->Stop();
        CircleAni->GetObject().SetActive(false);
    }
    if (CircleOutside) {
        engine::tween::Scale(CircleOutside->GetObject(), {0, 0, 0}, 0.3f);
    }
    CellEffectManager* fx = Effects();
    if (fx) {
        PlayEffect(fx->AddEffectToCellAutoRemove(CellEffectType::RewardAppear, this, nullptr));
    }
    PlayUI* play = PlayUI::instance;
    if (!play) {
        return;
    }
    engine::Handle<Cell> self(this);
    // The 0.35 s delay lets the ring finish its 0.3 s shrink before the flower takes its place.
    // The timer runs on the play screen, hence the handle and the fresh lookup of the effect
    // manager.
    play->GetObject().Invoke(
        [self] {
            Cell* cell = self.Get();
            CellEffectManager* effects = Effects();
            if (!cell || !effects) {
                return;
            }
            PlayEffect(
                effects->AddEffectToCellAutoRemove(CellEffectType::FlowerActive, cell, nullptr));
            // In this mode the flower stays on the cell as a lasting effect. Otherwise its effect
            // removes itself and the fly callback sends the reward to the counter.
            if (LineWord::CellNeedDisplear) {
                PlayEffect(effects->AddEffectToCell(CellEffectType::Flower, cell));
                return;
            }
            // The flower flies to its counter once its effect is gone.
            auto fly = [self] {
                Cell* c = self.Get();
                if (c && CoinsAniManager::Instance) {
                    CoinsAniManager::Instance->PlayGoldFlowerAni(&c->GetObject(), {0, 0, 0},
                                                                 kRewardFlight, 1, 1);
                }
            };
            PlayEffect(effects->AddEffectToCellAutoRemove(CellEffectType::Flower, cell, fly));
        },
        0.35f);
}

// The burst comes half a second after the finish and the coins half a second after the burst. The
// amount is read from the model when the coins leave, so the cell must still be bound then;
// ResetState stops the routine with the cell's others.
engine::Routine Cell::SilverCollectRoutine() {
    co_await engine::WaitForSeconds{0.5f};
    if (CellEffectManager* fx = Effects()) {
        PlayEffect(fx->AddEffectToCellAutoRemove(CellEffectType::RewardAppear, this, nullptr));
    }
    co_await engine::WaitForSeconds{0.5f};
    if (CoinsAniManager::Instance) {
        CoinsAniManager::Instance->PlayCoinsAni_Path(&GetObject(), {0, 0, 0}, kRewardFlight,
                                                     bonusCoins(), 1);
    }
}

// Takes the active look off when the cell's chain breaks, then tells the model. The order matters
// because bonusType, which picks the effects to remove, is itself read from the model.
void Cell::EnterInActive() {
    CellEffectManager* fx = Effects();
    if (fx) {
        PlayEffect(fx->AddEffectToCellAutoRemove(CellEffectType::Smoke, this, nullptr));
    }
    if (FrameAni) {
        FrameAni->Stop();
    }
    if (Frame) {
        Frame->SetColor(engine::Color::White());
    }
    if (bonusType() == ItemType::SilverKey) {
        if (fx) {
            fx->RemoveEffectFromCell(CellEffectType::StarPar, this);
        }
    } else if (bonusType() == ItemType::GoldFlower) {
        if (CircleOutside) {
            engine::tween::Scale(CircleOutside->GetObject(), {0, 0, 0}, 0.75f);
        }
        if (CircleAni) {
            CircleAni->Stop();
            CircleAni->GetObject().SetActive(false);
        }
        isCircleEnable = false;
        // Stops a ring that is still filling; otherwise FixedUpdate could carry it on to
        // OnCircleFinish and play a reward for a broken chain.
        IsCircleProgress = false;
    }
    const bool hideLetter =
        needHideCrossLetter && LineWord::CellNeedDisplear && letterText != nullptr;
    if (hideLetter) {
        engine::Object& text = letterText->GetObject();
        engine::tween::Scale(text, engine::Vec3{1.3f, 1.3f, 1.0f}, 0.2f);
        engine::Handle<engine::Object> handle = text.GetHandle();
        // The letter swells to 1.3 in 0.2 s, and at 0.25 s it starts shrinking to nothing, so the
        // two scale tweens do not overlap.
        GetObject().Invoke(
            [handle] {
                if (engine::Object* t = handle.Get()) {
                    engine::tween::Scale(*t, engine::Vec3{0.0f, 0.0f, 1.0f}, 0.4f);
                }
            },
            0.25f);
    }
    if (Model() != nullptr) {
        Board()->BreakChain(index, hideLetter);
        // Asked again after BreakChain, since the answer comes from the model that call has just
        // worked on.
        if (canResponseBonus()) {
            UpdateBonusState(BonusState::Normal);
        }
    }
}

// ---- fading out ------------------------------------------------------------

void Cell::FadeOutFromLine(LineWord* line, bool needAnimate) {
    // The model hears of the line first, because LineCount below is read from it. The line must
    // not be null.
    if (Model() != nullptr) {
        Board()->FadeOutFromLine(index, line->index);
    }
    if (LineWord::CellNeedDisplear) {
        ShowStub(line->direction, false);
    }
    // A crossing cell stays visible while another word still uses it: the O shared by STONE, TONE
    // and NOT goes only with the last of the three.
    if (LineCount() > 0) {
        return;
    }
    if (needAnimate) {
        FadeOutAndHide();
        return;
    }
    if (LineWord::CellNeedDisplear) {
        SetLetterVisible(false);
        SetFaceVisible(false);
        // The quiet path plays no reward flight, so a gold cell that still answers to its bonus
        // gets its standing flower directly.
        if (bonusType() == ItemType::GoldFlower && canResponseBonus()) {
            if (CellEffectManager* fx = Effects()) {
                PlayEffect(fx->AddEffectToCell(CellEffectType::Flower, this));
            }
        }
    }
}

void Cell::FadeOutAndHide() {
    if (LineWord::CellNeedDisplear) {
        SetLetterVisible(false);
        SetFaceVisible(false);
    }
    // A cell that no longer answers to its bonus shatters and loses its activation effect; other
    // cells just go out of view.
    if (!canResponseBonus()) {
        if (CellEffectManager* fx = Effects()) {
            PlayEffect(fx->AddEffectToCellAutoRemove(CellEffectType::Break, this, nullptr));
            fx->RemoveEffectFromCell(CellEffectType::Active, this);
        }
    }
}

// ---- hint and golden finger ------------------------------------------------

void Cell::ShowHint(std::function<void()> hintEnd) {
    // The callback is stored until the spark lands. A second hint on the same cell before that
    // replaces the first one's callback.
    m_hintEnd = std::move(hintEnd);
    PlayUI* play = PlayUI::instance;
    CellEffectManager* fx = Effects();
    CellEffectItem* spark = play && fx && play->HintTF
                                ? fx->AddEffectToCellAutoRemove(CellEffectType::ActiveLine, this,
                                                                kHintSparkLife, nullptr)
                                : nullptr;
    if (!spark) {
        // Nothing to fly from: the letter is revealed at once.
        RevealByTouch();
        if (m_hintEnd) {
            // Moved out before the call, so that the callback can ask for a new hint on this cell
            // without its stored function being overwritten while it runs.
            auto end = std::move(m_hintEnd);
            end();
        }
        return;
    }
    engine::Object& go = spark->GetObject();
    engine::Object& screen = play->GetObject();
    go.SetActive(true);
    go.SetPosition(play->HintTF->Position());
    go.SetParent(&screen, true);
    go.SetLocalScale(LineScale);
    // Both ends are taken in the play screen's space, the start after reparenting, because the
    // path is a local one.
    const engine::Vec3 from = go.LocalPosition();
    const engine::Vec3 to = screen.InverseTransformPoint(GetObject().Position());
    spark->play();
    // The random factor from -1 to 1 gives a bend between -0.15 and 0.15, so repeated hints curve
    // to either side.
    const float r = engine::Random::Shared().Range(-1.0f, 1.0f);
    const auto path = PlayUtils::GetQuadPath(from, to, r * 0.15f);
    engine::Handle<Cell> self(this);
    engine::tween::MoveLocalPath(go, {path.begin(), path.end()}, kHintFlight,
                                 engine::PathType::Linear)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([self] {
            if (Cell* cell = self.Get()) {
                cell->RevealByTouch();
                if (cell->m_hintEnd) {
                    auto end = std::move(cell->m_hintEnd);
                    end();
                }
            }
        });
    // The duration follows the line's scale: 0.7 s at scale 1, 0.35 s at scale 0.5.
    engine::tween::Scale(go, 1.0f, LineScale * 0.7f).SetEase(engine::Ease::InQuad);
}

// Records the letter as revealed in the model before the animation, so that a check of the word
// made right after this call already counts it. The 0.5 makes the letter drop in with no sideways
// shift.
void Cell::RevealByTouch() {
    if (Model() != nullptr) {
        Board()->RevealLetter(index);
    }
    Animate(0.5f);
    if (CellEffectManager* fx = Effects()) {
        PlayEffect(fx->AddEffectToCellAutoRemove(CellEffectType::Smash, this, nullptr));
    }
    SetLetterVisible(true);
}

void Cell::OnCellClicked() {
    // A click on a letter already shown is ignored altogether: OnHammerFinish is not called
    // either.
    if (isLetterShown()) {
        return;
    }
    RevealByTouch();
    // The touched letter may have been the last one missing in a word. The first line that reports
    // itself complete is submitted as an answer and the search ends there.
    for (LineWord* line : lines()) {
        if (line->CheckAnswerFromCell()) {
            GameLevelController::Instance().CheckAnswer(line->answer);
            break;
        }
    }
    if (OnHammerFinish) {
        OnHammerFinish();
    }
}

// Swells the frame to 1.15 and back, each half taking ShowHhintFrameDelta, then hides it. If the
// cell is reset midway the last line never runs, which is why ResetState hides the frame as well.
engine::Routine Cell::ShowHintFrameInLine() {
    if (!HintBg) {
        co_return;
    }
    engine::Object& frame = HintBg->GetObject();
    frame.SetActive(true);
    engine::tween::Scale(frame, engine::Vec3{1.15f, 1.15f, 1.0f}, ShowHhintFrameDelta);
    co_await engine::WaitForSeconds{ShowHhintFrameDelta};
    engine::tween::Scale(frame, 1.0f, ShowHhintFrameDelta);
    co_await engine::WaitForSeconds{ShowHhintFrameDelta};
    frame.SetActive(false);
}

// Same rhythm as the hint frame, for the stub in the line's direction. The white overlay is lit
// for both halves, and a direction without a stub ends the routine at once.
engine::Routine Cell::ShowHintStubInLine(LineWord* line) {
    engine::Image* stub = StubOf(line->direction);
    if (!stub) {
        co_return;
    }
    engine::Object& o = stub->GetObject();
    engine::Object* white = o.Find("white");
    SetActive(white, true);
    engine::tween::Scale(o, engine::Vec3{1.4f, 1.4f, 1.0f}, ShowHhintFrameDelta);
    co_await engine::WaitForSeconds{ShowHhintFrameDelta};
    engine::tween::Scale(o, 1.0f, ShowHhintFrameDelta);
    co_await engine::WaitForSeconds{ShowHhintFrameDelta};
    SetActive(white, false);
}

// ---- pooling ---------------------------------------------------------------

void Cell::ResetState() {
    // The board the cell showed is gone or rebuilt: it is not touched.
    index = -1;
    // From here on Model gives null, so the getters used below return defaults instead of the old
    // board's values.
    m_session.Reset();
    engine::Object& o = GetObject();
    // Routines, timers and tweens on the cell are stopped before its fields are restored; one
    // still running could write over the neutral state afterwards.
    o.StopAllRoutines();
    o.CancelAllInvokes();
    GetScene().Tweens().Kill(o);
    o.SetActive(false);
    if (PlayUI* play = PlayUI::instance; play && play->StubsRt) {
        o.SetParent(play->StubsRt, false);
    }
    isInited = false;
    IsCircleProgress = false;
    isCircleEnable = false;
    TargetProgress = 0.0f;
    SetRingFill(0.0f);
    SetActive(CircleOutside, false);
    if (CircleAni) {
        CircleAni->Stop();
        CircleAni->GetObject().SetActive(false);
    }
    letter.clear();
    if (letterText) {
        letterText->SetAlpha(1.0f);
        letterText->SetText("");
        // A pop or a broken chain may have left the letter shifted, enlarged or shrunk to nothing,
        // so both position and scale are put back for the next user.
        letterText->GetObject().SetLocalPosition(m_letterRestPosition);
        letterText->GetObject().SetLocalScale(1.0f);
    }
    SetLetterVisible(true);
    if (Frame) {
        Frame->SetAlpha(1.0f);
        Frame->SetColor(engine::Color::White());
    }
    SetFaceVisible(true);
    SetActive(HintBg, false);
    OnHammerFinish = nullptr;
    onCollectFinish = nullptr;
    for (int d : {0, 4, 5}) {
        ShowStub(d, false);
    }
    // Gives the normal face, because the cell is already unbound and bonusType is None.
    SetFacePicture();
    if (CellAni) {
        CellAni->SetEnabled(false);
    }
    if (FrameAni) {
        FrameAni->Stop();
        FrameAni->SetEnabled(false);
    }
    if (CellEffectManager* fx = Effects()) {
        // The loop walks CellEffects itself, so the removal must not erase entries from it on the
        // way; they are dropped together by the clear that follows.
        for (auto& [type, item] : CellEffects) {
            fx->RemoveEffectFromCell(type, this, false);
        }
    }
    CellEffects.clear();
}
