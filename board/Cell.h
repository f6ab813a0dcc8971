// One board position, the view of one cell of the session's board
// (GameLevelController::board, by `index`): its letter, the stubs towards the
// next cell of each unsolved line through it, and the silver or gold bonus
// where two or three lines cross. Whether the letter shows, the lines left
// through the cell, its bonus and the active-cell set are the board's; the
// cell shows and animates them. Cells are pooled (CellPoolManager) and shared
// by every line through them; the board owns them through its object tree.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/CellEffectType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/StaticRef.h"
#include "engine/routine/Routine.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/BoardModel.h"

namespace engine {
class Object;
class Image;
class Text;
class Animator;
class ClipPlayer;
class Button;
}  // namespace engine

class CellEffectItem;
class GameLevelController;
class LineWord;
class PlayUI;

class Cell : public engine::Component {
public:
    // The rules' own types (puzzle/BoardModel.h), under the cell's names.
    using BonusState = ::BonusState;
    using SavedCellStruct = ::SavedCellStruct;

    // The cell of the session's board this view shows; -1 while pooled.
    int index = -1;
    // Shows cell `cell` of the session's board.
    void Bind(int cell, engine::Handle<GameLevelController> session);

    // Letter and structure.
    std::string letter;
    engine::Text* letterText = nullptr;
    bool isInited = false;
    int nCols = 0;
    int nRows = 0;
    engine::Image* Frame = nullptr;
    engine::Object* StubsTR = nullptr;
    engine::Object* Stubs = nullptr;
    engine::Image* Img_Stub_0 = nullptr;
    engine::Image* Img_Stub_60 = nullptr;
    engine::Image* Img_Stub__60 = nullptr;
    engine::Image* HintBg = nullptr;  // highlight background
    engine::Animator* CellAni = nullptr;
    engine::ClipPlayer* FrameAni = nullptr;
    engine::Image* CircleOutside = nullptr;
    engine::Image* CircleInside = nullptr;
    engine::ClipPlayer* CircleAni = nullptr;
    engine::Button* button = nullptr;
    // Borrowed items, written by CellEffectManager: the key is the type asked for, and removing
    // the effect sends the item back to its pool.
    std::map<CellEffectType, CellEffectItem*> CellEffects;
    // Template setting: a broken chain also hides the crossing letter.
    bool needHideCrossLetter = false;

    // Bonus display.
    bool isCircleEnable = false;
    bool IsCircleProgress = false;
    float TargetProgress = 0.0f;
    std::function<void(Cell*)> onCollectFinish;
    std::function<void()> OnHammerFinish;

    // The board's cell; null while pooled.
    BoardCell* Model() const;
    bool isLetterShown() const;
    // The lines through the cell that have not faded out of it.
    std::vector<LineWord*> lines() const;
    std::size_t LineCount() const;
    bool canResponseBonus() const;
    BackpackManager::ItemType bonusType() const;
    int bonusCoins() const;
    BonusState bonusState() const;
    int ActiveCountLeft() const;

    // The board's active cells, as views.
    static std::vector<Cell*> ActiveCells();
    // The view of a cell of the session's board, or null.
    static Cell* ViewOf(int cell);

    // Class-level values, kept in the Context.
    struct ActiveDelayTimeField {
        float value = 0.0f;
    };
    inline static constexpr engine::StaticRef<ActiveDelayTimeField> ActiveDelayTime{};
    struct LineScaleField {
        float value = 1.0f;
    };
    inline static constexpr engine::StaticRef<LineScaleField> LineScale{};
    struct FlowerOffsetField {
        int value = 1;
    };
    inline static constexpr engine::StaticRef<FlowerOffsetField> FlowerOffset{};
    struct CoinsOffsetField {
        int value = 1;
    };
    inline static constexpr engine::StaticRef<CoinsOffsetField> CoinsOffset{};
    // Seconds between neighbouring cells in a connect hint, so a five-letter line spends 1.0 s on
    // its frames.
    static constexpr float ShowHhintFrameDelta = 0.2f;

    void Awake() override;
    void FixedUpdate(float dt) override;

    void setCoordinate(int cols, int rows);
    int getColIndex() const { return nCols; }
    int getRowIndex() const { return nRows; }

    // Build and restore.
    void InitAfterMapBuild();
    void InitFromSavedState(int type);
    void InitStubs();
    void Appear();
    SavedCellStruct GetSavedCellStruct() const;
    // The pool calls this as a cell is returned, and getItem only switches the object on, so state
    // left over here would reach the next board.
    void ResetState();

    // Line events.
    void SetText(const std::string& text);
    void Animate(float percent);
    void ActiveFromLine(LineWord* line);
    void FadeOutFromLine(LineWord* line, bool needAnimate);
    void FadeOutAndHide();
    void EnterInActive();
    void ShowHint(std::function<void()> hintEnd);
    void PlayCollectAni(int textIndex, int totalNum, int cellIndex);
    engine::Routine ShowHintFrameInLine();
    engine::Routine ShowHintStubInLine(LineWord* line);

    // Bonus machine.
    void InitBonusState();
    void UpdateBonusState(BonusState state);
    void EnterNormalState();
    void EnterActiveState();
    void EnterFinishState();
    void UpdateBonusProgress();
    void ShowActiveActiveEffect();
    void RandomShowCircle();
    void OnCircleFinish();

    // Player.
    void OnCellClicked();

    void ShowStub(int direction, bool show);
    engine::Image* StubOf(int direction) const;
    bool InActiveCells() const;
    void SetLetterVisible(bool visible);
    void SetFaceVisible(bool visible);
    float RingFill() const;

private:
    void SetFacePicture();
    void SetRingFill(float fill);
    engine::Routine ActivationRoutine(float delay);
    engine::Routine SilverCollectRoutine();
    void FlySparkFrom(engine::Object* icon, float bend);
    void RevealByTouch();

    // The board this view's index is into; null once the session is gone.
    BoardModel* Board() const;

    engine::Handle<GameLevelController> m_session;
    engine::Vec3 m_letterRestPosition;
    std::function<void()> m_hintEnd;
};
