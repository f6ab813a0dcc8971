/*
 * Shows one word line of the board: it builds the line's cells, plays the reveal of its answer and
 * runs its hints. The state lives in the session's BoardModel, and this view reaches it through
 * its index, so methods change the model first and then bring the cells into step. ShowAnswer
 * starts two routines side by side, one popping letters in and one collecting and fading them.
 * Crossing lines completed on the way are queued on the board, and the end of one reveal starts
 * the next through StartShowNextLine.
 */
#include "board/LineWord.h"

#include <algorithm>

#include "board/Cell.h"
#include "board/CellPoolManager.h"
#include "board/PlayUI.h"
#include "board/input/LineDrawer.h"
#include "engine/core/Object.h"
#include "engine/io/Utf8.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/GameLevelController.h"
#include "screens/UIManager.h"

namespace {

// Seconds: the wait before letters fly off, the step between neighbouring cells, and the rest
// between the two passes of the connect hint.
constexpr float kCollectDelay = 0.6f;
constexpr float kCellStep = 0.05f;
constexpr float kConnectHintPause = 0.3f;

// The screen manager hosts work that must outlive the board's own objects;
// a bare board without one hosts it on the play screen.
engine::Object* ScreenManagerObject() {
    UIManager* manager = UIManager::instance;
    return manager ? &manager->GetObject() : nullptr;
}

void SetSwipeInput(bool on) {
    if (LineDrawer* drawer = LineDrawer::instance) {
        drawer->IsDrag = on;
    }
}

BoardModel& TheBoard() {
    return GameLevelController::Instance().board;
}

}  // namespace

// Must come before Build, which reads the letters through the model; an unbound line builds no
// cells.
void LineWord::Bind(int line) {
    index = line;
    m_session = &GameLevelController::Instance();
}

void LineWord::Unbind() {
    index = -1;
    m_session.Reset();
}

BoardModel* LineWord::Board() const {
    GameLevelController* session = m_session.Get();
    return session != nullptr ? &session->board : nullptr;
}

// Null when the session is gone or the index is out of range, including the -1 left by Unbind.
// Callers look the line up afresh instead of keeping a pointer into the board's vector.
BoardLine* LineWord::Model() const {
    BoardModel* board = Board();
    return board != nullptr && index >= 0 && static_cast<std::size_t>(index) < board->lines.size()
               ? &board->lines[static_cast<std::size_t>(index)]
               : nullptr;
}

bool LineWord::isShown() const {
    const BoardLine* line = Model();
    return line != nullptr && line->shown;
}

bool LineWord::isShownFinish() const {
    const BoardLine* line = Model();
    return line != nullptr && line->shownFinish;
}

bool LineWord::isCheckable() const {
    const BoardLine* line = Model();
    return line != nullptr && line->checkable;
}

void LineWord::SetCheckable(bool checkable) {
    if (BoardLine* line = Model()) {
        line->checkable = checkable;
    }
}

LineWord* LineWord::ViewOf(int line) {
    const PlayUI* play = PlayUI::instance;
    return play != nullptr ? ViewOf(*play, line) : nullptr;
}

LineWord* LineWord::ViewOf(const PlayUI& play, int line) {
    return line >= 0 && static_cast<std::size_t>(line) < play.lines.size()
               ? play.lines[static_cast<std::size_t>(line)]
               : nullptr;
}

// Queued lines without a view are left out, so the result can be shorter than the board's queue.
std::deque<LineWord*> LineWord::ShowLineQueue() {
    std::deque<LineWord*> views;
    for (const int line : TheBoard().showLineQueue) {
        if (LineWord* view = ViewOf(line)) {
            views.push_back(view);
        }
    }
    return views;
}

bool LineWord::IsShowNextLineStart() {
    return TheBoard().showNextLineStart;
}

LineWord* LineWord::currentActiveLine() {
    return ViewOf(TheBoard().currentActiveLine);
}

void LineWord::Awake() {
    TF = GetObject().Find("TF");
    if (!TF) {
        TF = &GetObject().CreateChild("TF");
    }
}

bool LineWord::Contains(const Cell* cell) const {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

bool LineWord::IsLastCell(const Cell* cell) const {
    return !cells.empty() && cells.back() == cell;
}

bool LineWord::CheckAnswerFromCell() const {
    return Model() != nullptr && Board()->LettersShown(index);
}

// Lays the letters out from lattice position (mx, my) in direction d, then places the line itself
// from sx and sy. Cells are shared between crossing lines through the play screen's CellMap.
void LineWord::Build(int mx, int my, float sx, float sy, int d) {
    PlayUI* play = PlayUI::instance;
    playui = play;
    const BoardLine* model = Model();
    direction = d;
    numLetters = model != nullptr ? static_cast<int>(model->cells.size()) : 0;
    for (int i = 0; i < numLetters; ++i) {
        const LatticePos at = BoardGeometry::LetterPosition(mx, my, d, i);
        const int key = BoardGeometry::CellKey(at.col, at.row);
        // At a crossing, the line built first made the cell and remains its parent; this line only
        // lists it. Taking a second cell from the pool would put two on the same square.
        if (Cell* shared = play->CellMap.Find(key)) {
            cells.push_back(shared);
            continue;
        }
        Cell& cell = CellPoolManager::Instance().getItem();
        engine::Object& o = cell.GetObject();
        cell.Bind(model->cells[static_cast<std::size_t>(i)], m_session);
        cell.setCoordinate(at.col, at.row);
        cell.letter = Board()->cells[static_cast<std::size_t>(cell.index)].letter;
        o.SetParent(TF, false);
        o.AddRectTransform().sizeDelta = {BoardGeometry::cellSize, BoardGeometry::cellSize};
        o.SetLocalScale(1.0f);
        play->CellMap.Add(key, &cell);
        if (cell.StubsTR) {
            cell.StubsTR->SetParent(&o, false);
            cell.StubsTR->SetLocalPosition({0, 0, 0});
            cell.StubsTR->SetLocalScale(1.0f);
        }
        if (cell.Frame) {
            cell.Frame->GetObject().SetLocalScale(1.0f);
        }
        const BoardPoint local = BoardGeometry::CellLocalPosition(my, d, i);
        o.SetLocalPosition({local.x, local.y, 0});
        cells.push_back(&cell);
        // Captures nothing and looks the screen up when called, so a pooled cell holds no pointer
        // to this line or to a particular screen.
        cell.OnHammerFinish = [] {
            if (PlayUI* screen = PlayUI::instance) {
                screen->OnHammerFinish();
            }
        };
    }
    // The position depends on the object's current scale, so the scale has to be set before Build.
    const float s = GetObject().LocalScale().x;
    const BoardPoint at = BoardGeometry::LinePosition(sx, sy, s);
    GetObject().SetLocalPosition({at.x, at.y, 0});
}

void LineWord::ShowCellsAfterInit(const std::vector<int>& list) {
    if (Model() == nullptr) {
        return;
    }
    Board()->ShowVisibleLetters(index, list);
    ShowShownLetters();
}

void LineWord::ShowShownLetters() {
    for (Cell* cell : cells) {
        if (cell->isLetterShown()) {
            cell->SetText(cell->letter);
        }
    }
}

// When the board does not accept the saved string, or the line is unbound, the stored progress of
// the current level is dropped and no cell is changed.
void LineWord::SetShownProgress(const std::string& progress) {
    if (Model() == nullptr || !Board()->SetShownProgress(index, progress)) {
        if (PlayUI* play = PlayUI::instance) {
            GameLevelController& session = GameLevelController::Instance();
            session.ClearLevelShownProgress(play->mIsDaily, session.getCurLevel(play->mIsDaily));
        }
        return;
    }
    ShowShownLetters();
}

// The model is marked as revealed before any animation, so isShown does not wait for the letters
// to appear.
void LineWord::ShowAnswer(bool /*showAnim*/) {
    if (Model() == nullptr) {
        return;
    }
    Board()->RevealLine(index);
    for (Cell* cell : cells) {
        if (cell->letterText) {
            cell->SetLetterVisible(true);
            // Letters are switched on but fully transparent, ready for LetterPopIn to bring them
            // in one by one.
            cell->letterText->SetAlpha(0.0f);
        }
    }
    GameLevelController::Instance().SaveCurrentLevelOrder(answer, true);
    StartRoutine(LetterPopIn());
    StartRoutine(CollectAndFade());
}

// Pops the letters in at a pace set by BoardGeometry. The cells get ActiveFromLine only after the
// last letter's wait.
engine::Routine LineWord::LetterPopIn() {
    const int n = static_cast<int>(cells.size());
    for (int i = 0; i < n; ++i) {
        Cell* cell = cells[static_cast<std::size_t>(i)];
        // Each letter may complete a crossing line, which the board then queues for its own
        // reveal.
        SetCellIsShown(cell);
        cell->Animate(BoardGeometry::RevealPercent(i, n));
        co_await engine::WaitForSeconds{BoardGeometry::RevealWait(i, n)};
    }
    for (Cell* cell : cells) {
        cell->ActiveFromLine(this);
    }
}

// Runs on a clock of its own beside LetterPopIn. For five letters, collecting starts at 0.6 s,
// fading at about 0.85 s, and the model is finished at about 1.1 s.
engine::Routine LineWord::CollectAndFade() {
    co_await engine::WaitForSeconds{kCollectDelay};
    if (playui) {
        engine::Object* host = ScreenManagerObject();
        (host ? *host : playui->GetObject()).StartRoutine(playui->PlayPassingWordStartAni());
    }
    const int n = static_cast<int>(cells.size());
    for (int j = 0; j < n; ++j) {
        // Moves to the next flying text for each letter. The index carries over between reveals,
        // so a new word goes on in the rotation where the last one stopped.
        textIndex = BoardGeometry::NextTextIndex(textIndex);
        cells[static_cast<std::size_t>(j)]->PlayCollectAni(textIndex, n, j);
        co_await engine::WaitForSeconds{kCellStep};
    }
    // Only cells still on the board may be told: indices outlive no build.
    std::vector<engine::Handle<Cell>> broken;
    if (const BoardModel* board = Board()) {
        for (const int cell : board->CellsOffLine(board->currentActiveLine)) {
            if (Cell* view = Cell::ViewOf(cell)) {
                broken.emplace_back(view);
            }
        }
    }
    // The loop sleeps between cells, so it walks a copy that changes to the line's own list cannot
    // invalidate.
    const std::vector<Cell*> mine = cells;
    for (Cell* cell : mine) {
        cell->FadeOutFromLine(this, true);
        co_await engine::WaitForSeconds{kCellStep};
    }
    for (const engine::Handle<Cell>& cell : broken) {
        if (Cell* view = cell.Get()) {
            view->EnterInActive();
        }
    }
    BoardModel* board = Board();
    // Has to precede the save and the queue test below, so that both see this reveal as finished.
    if (board != nullptr) {
        board->FinishReveal(index);
    }
    GameLevelController& session = GameLevelController::Instance();
    session.SaveCurrentLevelCrossProgress();
    // With reveals still queued, the level is only saved; the completion check is left to the last
    // of them.
    if (board == nullptr || board->showLineQueue.empty()) {
        session.CheckGameComplete();
    } else {
        session.SaveCurrentLevelProgress();
    }
    StartShowNextLine();
}

// Passes this line's index along with the cell, so the board knows which line the letter was
// revealed by.
void LineWord::SetCellIsShown(Cell* cell) {
    if (cell->Model() != nullptr && Model() != nullptr) {
        Board()->QueueCompletedLines(cell->index, index);
    }
}

// Takes one queued line at a time; a negative result means the queue is drained. Swiping is off
// while a chain of reveals runs and comes back at its end.
void LineWord::StartShowNextLine() {
    if (const int next = TheBoard().TakeNextReveal(); next >= 0) {
        SetSwipeInput(false);
        if (LineWord* view = ViewOf(next)) {
            view->ShowAnswer(true);
        }
        return;
    }
    SetSwipeInput(true);
}

// Reveals the first hidden letter in line order. With none hidden it returns without calling
// OnHintEnd.
void LineWord::ShowHint(std::function<void(Cell*)> OnHintEnd) {
    auto hidden =
        std::find_if(cells.begin(), cells.end(), [](const Cell* c) { return !c->isLetterShown(); });
    if (hidden == cells.end()) {
        return;
    }
    Cell* cell = *hidden;
    // The hint ends later, when this line may be gone. The handle then skips the model update,
    // while OnHintEnd is still called.
    engine::Handle<LineWord> self(this);
    cell->ShowHint([self, cell, OnHintEnd] {
        LineWord* line = self.Get();
        if (line && line->Model() != nullptr) {
            // The hinted letter may have been the last one missing, which solves the line without
            // a swipe.
            line->Board()->SolveIfLettersShown(line->index);
        }
        if (OnHintEnd) {
            OnHintEnd(cell);
        }
    });
}

// A hint in progress stops once the line is solved or either object is hidden.
bool LineWord::ConnectHintInterrupted(const Cell* cell) const {
    return isShown() || !GetObject().ActiveInHierarchy() || !cell->GetObject().ActiveInHierarchy();
}

// Sends two waves along the line, first frames and then stubs. Each step tests for interruption
// again, since the line can be solved during a wait.
engine::Routine LineWord::ShowConnectHint() {
    const std::vector<Cell*> order = cells;
    for (Cell* cell : order) {
        if (ConnectHintInterrupted(cell)) {
            co_return;
        }
        if (cell->CellAni) {
            // The cell's animator stays off from its frame step until its turn in the second wave.
            cell->CellAni->SetEnabled(false);
        }
        cell->StartRoutine(cell->ShowHintFrameInLine());
        co_await engine::WaitForSeconds{Cell::ShowHhintFrameDelta};
    }
    co_await engine::WaitForSeconds{kConnectHintPause};
    for (Cell* cell : order) {
        if (cell->CellAni) {
            cell->CellAni->SetEnabled(true);
        }
        if (ConnectHintInterrupted(cell)) {
            co_return;
        }
        cell->StartRoutine(cell->ShowHintStubInLine(this));
        co_await engine::WaitForSeconds{Cell::ShowHhintFrameDelta};
    }
}
