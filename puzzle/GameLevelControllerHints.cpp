// The level session's hints: the paid letter hint and the automatic hint
// line, which plays its animation after a quiet spell of 6 s.
#include "engine/core/Object.h"
#include "puzzle/Blog.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/TutorialView.h"

// Every path calls finish exactly once, and OnHintFinsh may be empty. Without a view or a letter
// line nothing is charged; otherwise payment waits for the reveal callback.
void GameLevelController::HintClick(std::function<void()> OnHintFinsh) {
    Wrong_Num = 0;
    const std::int32_t coins = CurrencyController::getCoins();
    const std::int32_t price = CurrencyController::getCoinsPerHint();
    const std::int32_t freeHints = TutorialView::FreeHints();
    auto finish = [OnHintFinsh] {
        if (OnHintFinsh) {
            OnHintFinsh();
        }
    };
    // A free hint counts as one full price. With price 50 and 20 coins, no free hint gives 20 < 50
    // and a refusal; one free hint gives 70 and passes.
    if (coins + freeHints * price < price) {
        Blog::Instance().notEnoughHint += 1;
        // Nothing else moves, so the player is told why.
        if (PlayView* play = mPlayUI.Get()) {
            play->ShowShortOfCoins("Playui_HintNoCoins", price);
        }
        finish();
        return;
    }
    PlayView* play = mPlayUI.Get();
    const int line = board.LetterHintLine();
    if (play == nullptr || line < 0) {
        finish();
        return;
    }
    play->RevealHintLetter(line, [line, freeHints, finish](bool solved) {
        // Uses the count captured at the click, so the charge matches the check made there.
        if (freeHints == 0) {
            CurrencyController::consumeCoins();
        } else {
            TutorialView::Send(TutorialMessageType::USE_TUTORIAL_HINT);
        }
        // Session and view are looked up afresh, since the view may be gone when the reveal ends.
        GameLevelController& session = Instance();
        PlayView* view = session.mPlayUI.Get();
        if (solved) {
            TutorialView::Send(TutorialMessageType::FINISH_A_WORD);
            if (view != nullptr) {
                view->ShowAnswerAfter(line, kHintAnswerDelaySeconds);
            }
        } else if (view != nullptr) {
            view->StartShowNextLine();
        }
        Blog::Instance().hint += 1;
        session.SaveCurrentLevelProgress();
        finish();
    });
}

// Moves to the next line and restarts the quiet spell; PrepearNextHintLineActive below only
// changes the line and leaves the timer alone.
void GameLevelController::PrepearNextHintLine() {
    curHintLine = board.NextHintLine(curHintLine);
    if (curHintLine >= 0) {
        RepeatShowNextWordLine(false);
    }
}

void GameLevelController::PrepearNextHintLineActive() {
    curHintLine = board.ActiveHintLine(curHintLine);
}

void GameLevelController::RepeatShowNextWordLine(bool showNow) {
    PlayView* play = mPlayUI.Get();
    if (play == nullptr || curHintLine < 0 || !play->ScreenObject().ActiveInHierarchy()) {
        return;
    }
    if (static_cast<std::size_t>(curHintLine) >= board.lines.size() ||
        board.lines[static_cast<std::size_t>(curHintLine)].shown) {
        return;
    }
    if (showNow) {
        play->ShowConnectHint(curHintLine);
        play->showTipAnim();
    }
    // The old wait is stopped first so that two never run together.
    delayShowNextLine.Stop();
    delayShowNextLine = play->TimerOwner().StartRoutine(DelayShowNextLine());
}

// Each expiry shows the hint and starts another wait through RepeatShowNextWordLine, so the hint
// repeats until one of the checks there returns early, for example once the line is shown.
engine::Routine GameLevelController::DelayShowNextLine() {
    co_await engine::WaitForSeconds{kHintLineDelaySeconds};
    GameLevelController& session = Instance();
    // This routine is ending; the restart below must not stop it mid-step.
    session.delayShowNextLine = {};
    session.RepeatShowNextWordLine(true);
}
