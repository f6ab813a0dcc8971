// Frames of the level select while the player scrolls it: the pointer held
// and dragged across the strip a page and a half each way, released now and
// then so the strip snaps, on the real screen with generated level sets
// (stages of ten to twenty levels), frontier in stage 5. Each frame is the
// game's logic (input, page recycling and refilling, snapping, tweens) plus
// the canvas walk that builds its draw list, as the renderer would ask;
// reports the median and the 99th percentile of the frame time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/io/Prefs.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiCanvas.h"
#include "puzzle/DictionaryManager.h"
#include "puzzle/GameLevelController.h"
#include "screens/UIManager.h"
#include "shell/Luancher.h"
#include "tests/support/GameDriver.h"

namespace {

constexpr float kStepPixels = 14.0f;
constexpr int kFramesEachWay = 70;  // about 1.5 pages at kStepPixels
constexpr int kDragsBeforeRelease = 3;
constexpr int kRestFrames = 40;  // the snap after a release

void BM_LevelSelectScrollFrame(benchmark::State& state) {
    GameDriver game;
    engine::Prefs().SetInt(Luancher::PrefName_LaunchAlready, 1);
    GameLevelController::saveMaxLevel(45);
    GameDriver::SkipTutorial();
    game.Boot();
    if (!game.StepUntilStarted()) {
        state.SkipWithError("the game did not start");
        return;
    }
    game.StepSeconds(1.0);
    DictionaryManager& library = DictionaryManager::Instance();
    if (!library.LoadData(1) || library.Tables()->stageLevelDic.size() < 7) {
        state.SkipWithError("no generated level sets: run scripts/content.sh BUILD_DIR");
        return;
    }
    UIManager::instance->Hide(UIManager::MainUIName);
    UIManager::instance->Show(UIManager::LevelSelectUIUIIName);
    game.StepSeconds(1.0);
    engine::Input& input = game.Scene().GetInput();
    auto* canvas = game.Canvas().GetComponent<engine::UiCanvas>();
    engine::DrawList list;
    std::vector<double> ms;
    engine::Vec2 pointer{360, 700};
    int frame = 0;
    for (auto _ : state) {
        const int phase = frame % (2 * kFramesEachWay * kDragsBeforeRelease + kRestFrames);
        if (phase == 0) {
            pointer = {360, 700};
            input.InjectPointerDown(pointer);
        } else if (phase < 2 * kFramesEachWay * kDragsBeforeRelease) {
            const bool left = (phase / kFramesEachWay) % 2 == 0;
            pointer.x += left ? -kStepPixels : kStepPixels;
            input.InjectPointerMove(pointer);
        } else if (phase == 2 * kFramesEachWay * kDragsBeforeRelease) {
            input.InjectPointerUp(pointer);
        }
        ++frame;
        const auto start = std::chrono::steady_clock::now();
        game.Driver().Step();
        list.Clear();
        canvas->Build(list);
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        state.counters["draw_items"] = static_cast<double>(list.Items().size());
    }
    state.SetLabel("frames of 1/45 s, dragging and snapping");
}
BENCHMARK(BM_LevelSelectScrollFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(4000);

}  // namespace

BENCHMARK_MAIN();
