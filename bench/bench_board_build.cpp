// A second build of a 40-cell board: every line and cell comes from its pool;
// and the session's board model of it alone.
#include <benchmark/benchmark.h>

#include "board/BoardStage.h"
#include "board/CellPoolManager.h"
#include "board/LineWordPoolManager.h"
#include "board/PlayUI.h"
#include "engine/ui/Clip.h"
#include "puzzle/GameLevel.h"
#include "puzzle/GameLevelController.h"
#include "tests/support/SceneDriver.h"

namespace {

// Five full rows of eight cells, crossed by three diagonals.
GameLevel FortyCellLevel() {
    GameLevel level;
    level.width = 8;
    level.height = 5;
    level.level = 1;
    const char* rows[] = {"abcdefgh", "ijklmnop", "qrstuvwx", "yzabcdef", "ghijklmn"};
    for (int r = 0; r < 5; ++r) {
        level.words.push_back({rows[r], 0, r, 0, {}});
    }
    level.words.push_back({"aiqzg", 0, 0, 5, {}});
    level.words.push_back({"cktbi", 2, 0, 5, {}});
    level.words.push_back({"ilvmf", 3, 4, 4, {}});
    level.connection2 = {{5, 0, 0}, {5, 2, 0}};
    return level;
}

void BM_SecondBoardBuild(benchmark::State& state) {
    // The board's prefabs name the game's clips, as they do in the game.
    engine::ClipLibrary::Instance().LoadResources();
    engine::test::SceneDriver driver;
    PlayUI& play = BoardStage::Build(driver.Root(), {600, 500});
    driver.Step();
    const GameLevel level = FortyCellLevel();
    GameLevelController::Instance().BuildBoard(level);
    play.Load(level);
    play.InitAfterBuild();
    const std::size_t cellsBefore = CellPoolManager::Instance().MadeCount();
    const std::size_t linesBefore = LineWordPoolManager::Instance().MadeCount();
    for (auto _ : state) {
        state.PauseTiming();
        driver.StepSeconds(1.5);
        state.ResumeTiming();
        GameLevelController::Instance().BuildBoard(level);
        play.Load(level);
        play.InitAfterBuild();
        benchmark::DoNotOptimize(play.CellMap.size());
    }
    state.counters["cells"] = static_cast<double>(play.CellMap.size());
    // Objects made during the timed builds: zero when everything is pooled.
    state.counters["newCells"] =
        static_cast<double>(CellPoolManager::Instance().MadeCount() - cellsBefore);
    state.counters["newLines"] =
        static_cast<double>(LineWordPoolManager::Instance().MadeCount() - linesBefore);
}
BENCHMARK(BM_SecondBoardBuild)->Unit(benchmark::kMicrosecond);

void BM_BoardModelBuild(benchmark::State& state) {
    const GameLevel level = FortyCellLevel();
    for (auto _ : state) {
        BoardModel board = BoardModel::Build(level);
        benchmark::DoNotOptimize(board.cells.data());
    }
}
BENCHMARK(BM_BoardModelBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
