// One frame of play on the real play screen, headless and without drawing:
// the game's logic while a word line reveals its letters, its cells pop in,
// the flying letters head for the collector and the collector animates.
// Every 1.5 s of game time the next unsolved word is checked as if swiped;
// a solved level is replaced by the next one once the level-pass popup is up.
#include <benchmark/benchmark.h>

#include "board/LineWord.h"
#include "board/PlayScreens.h"
#include "board/PlayUI.h"
#include "puzzle/GameLevelController.h"
#include "screens/UIManager.h"
#include "tests/support/GameDriver.h"

namespace {

constexpr int kFramesPerWord = 68;

// The next word of the level, checked as the swipe input does on release.
int SubmitNextWord() {
    PlayUI* play = PlayUI::instance;
    GameLevelController& session = GameLevelController::Instance();
    if (play == nullptr || session.isLevelCompleting) {
        return 0;
    }
    for (LineWord* line : play->lines) {
        if (!line->isShown()) {
            session.CheckAnswer(line->answer);
            return 1;
        }
    }
    if (UIManager::instance->isPopupActive(UIManager::PopupLevelPassUIName)) {
        UIManager::instance->Hide(UIManager::PopupLevelPassUIName);
        session.InitLevel();
    }
    return 0;
}

void BM_PlayFrameWithReveal(benchmark::State& state) {
    RegisterPlayScreens();
    GameDriver game;
    game.Boot();
    if (!game.StepUntilStarted()) {
        state.SkipWithError("the game did not start");
        return;
    }
    game.StepSeconds(2.0);
    int frame = 0;
    int words = 0;
    for (auto _ : state) {
        if (frame++ % kFramesPerWord == 0) {
            words += SubmitNextWord();
        }
        game.Driver().Step();
    }
    state.counters["words"] = words;
    state.SetLabel("frames of 1/45 s, a word every 1.5 s");
}
BENCHMARK(BM_PlayFrameWithReveal)->Unit(benchmark::kMicrosecond)->Iterations(4000);

}  // namespace

BENCHMARK_MAIN();
