// The play screen as the level session sees it: its board described as a
// BoardModel, and the cues the session gives by line index.
#include <unordered_map>

#include "board/Cell.h"
#include "board/LineWord.h"
#include "board/PlayUI.h"
#include "board/WordInfo.h"
#include "board/input/LineDrawer.h"
#include "board/input/Pan.h"
#include "engine/core/Object.h"

namespace {

template <class T>
std::vector<int> IndicesOf(const std::vector<T*>& items,
                           const std::unordered_map<const T*, int>& index) {
    std::vector<int> found;
    found.reserve(items.size());
    for (const T* item : items) {
        if (const auto at = index.find(item); at != index.end()) {
            found.push_back(at->second);
        }
    }
    return found;
}

engine::Routine ShowWholeLineAfter(engine::Handle<LineWord> line, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (LineWord* shown = line.Get()) {
        shown->ShowAnswer(false);
    }
}

}  // namespace

BoardModel PlayUI::Board() const {
    BoardModel board;
    std::unordered_map<const Cell*, int> cellIndex;
    for (const auto& [key, cell] : CellMap) {
        cellIndex.emplace(cell, static_cast<int>(board.cells.size()));
        BoardCell& model = board.cells.emplace_back();
        model.col = cell->nCols;
        model.row = cell->nRows;
        model.letter = cell->letter;
        model.shown = cell->isLetterShown;
        model.bonus = {cell->bonusType, cell->bonusState, cell->ActiveCountLeft};
    }
    std::unordered_map<const LineWord*, int> lineIndex;
    for (const LineWord* line : lines) {
        lineIndex.emplace(line, static_cast<int>(board.lines.size()));
        board.lines.push_back({line->answer, line->direction, IndicesOf(line->cells, cellIndex),
                               line->isShown, line->isShownFinish, line->isCheckable,
                               line->GetObject().ActiveInHierarchy()});
    }
    for (const auto& [key, cell] : CellMap) {
        board.cells[static_cast<std::size_t>(cellIndex.at(cell))].lines =
            IndicesOf(cell->lines, lineIndex);
    }
    board.activeCells = IndicesOf(Cell::ActiveCells(), cellIndex);
    board.collectedFlowers = IndicesOf(CollectFlowerCells, cellIndex);
    return board;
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
    if (Pan* wheel = Pan::instance; wheel != nullptr && LineDrawer::instance != nullptr) {
        wheel->SetletterAni(LineDrawer::instance->currentIndexes);
    }
}

void PlayUI::RevealHintLetter(int line, std::function<void(bool solved)> onEnd) {
    if (line < 0 || static_cast<std::size_t>(line) >= lines.size()) {
        return;
    }
    engine::Handle<LineWord> hinted(lines[static_cast<std::size_t>(line)]);
    hinted->ShowHint([hinted, onEnd = std::move(onEnd)](Cell* /*cell*/) {
        const LineWord* done = hinted.Get();
        onEnd(done != nullptr && done->isShown);
    });
}

void PlayUI::ShowAnswerAfter(int line, float seconds) {
    if (line >= 0 && static_cast<std::size_t>(line) < lines.size()) {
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
