// One answer word on the board, the view of one line of the session's board
// (GameLevelController::board, by `index`): the ordered cells that spell it
// and its reveal. Whether it is solved, and the queue of reveals found
// complete during another reveal, are the board's; queued reveals run one
// after another with swipe input off. Lines are pooled (LineWordPoolManager);
// the board container owns their objects while they are on the board. Main
// thread only.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardGeometry.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticRef.h"
#include "engine/routine/Routine.h"
#include "puzzle/BoardModel.h"
#include "puzzle/BoardRules.h"

namespace engine {
class Object;
}

class Cell;
class GameLevelController;
class PlayUI;

class LineWord : public engine::Component {
public:
    // The line of the session's board this view shows; -1 while pooled.
    int index = -1;
    // Shows line `line` of the session's board; Unbind when pooled.
    void Bind(int line);
    void Unbind();
    std::string answer;
    std::vector<Cell*> cells;
    int numLetters = 0;
    int direction = 0;
    engine::Object* TF = nullptr;
    PlayUI* playui = nullptr;

    // The board's line; null while pooled.
    BoardLine* Model() const;
    bool isShown() const;
    bool isShownFinish() const;
    bool isCheckable() const;
    void SetCheckable(bool checkable);

    // The board's reveal queue and its state, as views.
    static std::deque<LineWord*> ShowLineQueue();
    static bool IsShowNextLineStart();
    static LineWord* currentActiveLine();
    // The view of a line of the session's board, or null.
    static LineWord* ViewOf(int line);
    static LineWord* ViewOf(const PlayUI& play, int line);

    // Class-wide values, kept in the Context.
    struct TextIndexField {
        int value = 0;
    };
    inline static constexpr engine::StaticRef<TextIndexField> textIndex{};
    // The board rule, under the name the play screen uses.
    inline static constexpr engine::StaticRef<BoardRules::CellNeedDisplearField> CellNeedDisplear{};
    static constexpr float ROOT_3_2 = BoardGeometry::ROOT_3_2;

    void Awake() override;

    void Build(int mx, int my, float sx, float sy, int d);
    void ShowCellsAfterInit(const std::vector<int>& list);
    // An entry of the wrong length discards the level's whole saved progress.
    void SetShownProgress(const std::string& progress);
    void ShowAnswer(bool showAnim);
    bool CheckAnswerFromCell() const;
    bool IsLastCell(const Cell* cell) const;
    void SetCellIsShown(Cell* cell);
    void ShowHint(std::function<void(Cell*)> OnHintEnd);
    engine::Routine ShowConnectHint();
    static void StartShowNextLine();

    bool Contains(const Cell* cell) const;

private:
    // The board this view's index is into; null once the session is gone.
    BoardModel* Board() const;
    void ShowShownLetters();
    engine::Routine LetterPopIn();
    engine::Routine CollectAndFade();
    bool ConnectHintInterrupted(const Cell* cell) const;

    engine::Handle<GameLevelController> m_session;
};
