// The play screen as the level session sees it: the cues the session gives
// by line index, and the views of the session's board.

#include "board/Cell.h"
#include "board/LineWord.h"
#include "board/PlayUI.h"
#include "board/WordInfo.h"
#include "board/input/LineDrawer.h"
#include "board/input/Pan.h"
#include "engine/core/Object.h"
#include "puzzle/GameLevelController.h"

namespace {

// The line may be gone by the time the wait ends, so it is held by a handle and looked up again
// afterwards; a null result means there is nothing left to show.
engine::Routine ShowWholeLineAfter(engine::Handle<LineWord> line, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (LineWord* shown = line.Get()) {
        shown->ShowAnswer(false);
    }
}

}  // namespace

// A view alone is not enough: a line whose object, or a parent of it, is inactive counts as off
// the board.
bool PlayUI::IsLineOnBoard(int line) const {
    const LineWord* view = LineWord::ViewOf(line);
    return view != nullptr && view->GetObject().ActiveInHierarchy();
}

std::vector<Cell*> PlayUI::CollectFlowerCells() const {
    std::vector<Cell*> views;
    // The session stores cell indexes. Those with no view are skipped, so the result can be
    // shorter than collectedFlowers.
    for (const int cell : GameLevelController::Instance().board.collectedFlowers) {
        if (Cell* view = Cell::ViewOf(cell)) {
            views.push_back(view);
        }
    }
    return views;
}

engine::Handle<PlayView> PlayUI::ViewHandle() {
    return engine::Handle<PlayView>(this);
}

engine::Object& PlayUI::ScreenObject() {
    return GetObject();
}

void PlayUI::ShowWordInfo(const std::string& message) {
    if (wordInfo != nullptr) {
        wordInfo->Show(message);
    }
}

void PlayUI::ShakeSwipedLetters() {
    // The drawer supplies the letter indexes, so this has to run while it still holds the swipe to
    // be shaken.
    if (Pan* wheel = Pan::instance; wheel != nullptr && LineDrawer::instance != nullptr) {
        wheel->SetletterAni(LineDrawer::instance->currentIndexes);
    }
}

void PlayUI::RevealHintLetter(int line, std::function<void(bool solved)> onEnd) {
    // With five lines the valid indexes are 0 to 4. For other values onEnd is not called.
    if (line < 0 || static_cast<std::size_t>(line) >= lines.size()) {
        return;
    }
    engine::Handle<LineWord> hinted(lines[static_cast<std::size_t>(line)]);
    // The line is looked up again when the hint ends; one that has gone reports false, just like
    // one not yet fully shown.
    hinted->ShowHint([hinted, onEnd = std::move(onEnd)](Cell* /*cell*/) {
        const LineWord* done = hinted.Get();
        onEnd(done != nullptr && done->isShown());
    });
}

void PlayUI::ShowAnswerAfter(int line, float seconds) {
    if (line >= 0 && static_cast<std::size_t>(line) < lines.size()) {
        // Runs on this screen, not on the line, so stopping the line's own routines does not
        // cancel the wait.
        StartRoutine(ShowWholeLineAfter(lines[static_cast<std::size_t>(line)], seconds));
    }
}

void PlayUI::ShowConnectHint(int line) {
    if (line >= 0 && static_cast<std::size_t>(line) < lines.size()) {
        LineWord& hinted = *lines[static_cast<std::size_t>(line)];
        // On the line itself, so that the animation ends if the line leaves the board.
        hinted.StartRoutine(hinted.ShowConnectHint());
    }
}

void PlayUI::StartShowNextLine() {
    LineWord::StartShowNextLine();
}
