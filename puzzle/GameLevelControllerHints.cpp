// The level session's hints: the paid letter hint and the automatic hint
// line, which plays its animation after a quiet spell of 6 s.
#include <algorithm>

#include "board/Cell.h"
#include "board/LineWord.h"
#include "board/PlayUI.h"
#include "engine/core/Object.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/TutorialManager.h"
#include "services/Blog.h"
#include "shell/UIManager.h"

namespace {

// Timers outlive the play screen's own routines on the screen manager; a
// scene without one (a bare board) keeps them on the play screen.
engine::Object& TimerOwner(PlayUI& play) {
    return UIManager::instance != nullptr ? UIManager::instance->GetObject() : play.GetObject();
}

bool ShowsFirstLetter(const LineWord& line) {
    return !line.cells.empty() && line.cells.front()->isLetterShown;
}

LineWord* LetterHintLine(const std::vector<LineWord*>& lines) {
    const auto fresh = std::find_if(lines.begin(), lines.end(), [](const LineWord* line) {
        return !line->isShown && !ShowsFirstLetter(*line);
    });
    if (fresh != lines.end()) {
        return *fresh;
    }
    const auto unsolved = std::find_if(lines.begin(), lines.end(),
                                       [](const LineWord* line) { return !line->isShown; });
    return unsolved != lines.end() ? *unsolved : nullptr;
}

engine::Routine ShowWholeLineAfter(engine::Handle<LineWord> line, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (LineWord* shown = line.Get()) {
        shown->ShowAnswer(false);
    }
}

const Cell* FirstActiveCell(BackpackManager::ItemType bonus) {
    const auto found = std::find_if(
        Cell::ActiveCells().begin(), Cell::ActiveCells().end(),
        [bonus](const Cell* cell) { return cell->bonusType == bonus && !cell->lines.empty(); });
    return found != Cell::ActiveCells().end() ? *found : nullptr;
}

}  // namespace

void GameLevelController::HintClick(std::function<void()> OnHintFinsh) {
    Wrong_Num = 0;
    const std::int32_t coins = CurrencyController::getCoins();
    const std::int32_t price = CurrencyController::getCoinsPerHint();
    const std::int32_t freeHints =
        TutorialManager::instance != nullptr ? TutorialManager::instance->tutorialHint : 0;
    auto finish = [OnHintFinsh] {
        if (OnHintFinsh) {
            OnHintFinsh();
        }
    };
    if (coins + freeHints * price < price) {
        Blog::Instance().notEnoughHint += 1;
        // Nothing else moves, so the player is told why.
        if (PlayUI* play = mPlayUI.Get()) {
            play->ShowShortOfCoins("Playui_HintNoCoins", price);
        }
        finish();
        return;
    }
    LineWord* line = LetterHintLine(Lines());
    if (line == nullptr) {
        finish();
        return;
    }
    engine::Handle<LineWord> hinted(line);
    line->ShowHint([hinted, freeHints, finish](Cell* /*cell*/) {
        if (freeHints == 0) {
            CurrencyController::consumeCoins();
        } else {
            TutorialManager::DealMessage(TutorialMessageType::USE_TUTORIAL_HINT);
        }
        GameLevelController& session = Instance();
        LineWord* done = hinted.Get();
        PlayUI* play = session.mPlayUI.Get();
        if (done != nullptr && done->isShown) {
            TutorialManager::DealMessage(TutorialMessageType::FINISH_A_WORD);
            if (play != nullptr) {
                play->StartRoutine(ShowWholeLineAfter(hinted, kHintAnswerDelaySeconds));
            }
        } else {
            LineWord::StartShowNextLine();
        }
        Blog::Instance().hint += 1;
        session.SaveCurrentLevelProgress();
        finish();
    });
}

void GameLevelController::PrepearNextHintLine() {
    if (Cell::ActiveCells().empty()) {
        curHintLine.Reset();
        const std::vector<LineWord*> lines = Lines();
        const auto unsolved = std::find_if(lines.begin(), lines.end(),
                                           [](const LineWord* line) { return !line->isShown; });
        if (unsolved != lines.end()) {
            curHintLine = *unsolved;
        }
    } else {
        PrepearNextHintLineActive();
    }
    if (curHintLine) {
        RepeatShowNextWordLine(false);
    }
}

void GameLevelController::PrepearNextHintLineActive() {
    const Cell* cell = FirstActiveCell(BackpackManager::ItemType::GoldFlower);
    if (cell == nullptr) {
        cell = FirstActiveCell(BackpackManager::ItemType::SilverKey);
    }
    if (cell == nullptr) {
        curHintLine.Reset();
        return;
    }
    LineWord* horizontal = nullptr;
    LineWord* falling = nullptr;
    LineWord* rising = nullptr;
    for (LineWord* line : cell->lines) {
        LineWord*& slot =
            line->direction == 4 ? rising : (line->direction == 5 ? falling : horizontal);
        slot = line;
    }
    // Later candidates win: a rising diagonal over a falling one over a row.
    for (LineWord* candidate : {horizontal, falling, rising}) {
        if (candidate != nullptr && !candidate->isShown) {
            curHintLine = candidate;
        }
    }
}

void GameLevelController::RepeatShowNextWordLine(bool showNow) {
    LineWord* line = curHintLine.Get();
    PlayUI* play = mPlayUI.Get();
    if (line == nullptr || line->isShown || play == nullptr ||
        !play->GetObject().ActiveInHierarchy()) {
        return;
    }
    if (showNow) {
        // On the line itself, so that the animation ends if the line leaves the board.
        line->StartRoutine(line->ShowConnectHint());
        play->showTipAnim();
    }
    delayShowNextLine.Stop();
    delayShowNextLine = TimerOwner(*play).StartRoutine(DelayShowNextLine());
}

engine::Routine GameLevelController::DelayShowNextLine() {
    co_await engine::WaitForSeconds{kHintLineDelaySeconds};
    GameLevelController& session = Instance();
    // This routine is ending; the restart below must not stop it mid-step.
    session.delayShowNextLine = {};
    session.RepeatShowNextWordLine(true);
}
