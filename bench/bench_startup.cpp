// Start-up as the player waits for it: the game's first scene is built and
// frames run at 45 a second with game time following real time, until the
// start-up screen has loaded the 21 screens and popups, the configuration
// loader has read the full level content (14 sets of 2,000 levels, generated
// into a temporary resource folder) and the play screen is up. The start-up
// screen stays at least 1.2 s; the counters give the time beyond that and the
// time the loading work itself took. The first repetition also pays for the
// process-wide start (the built-in art is drawn once per process).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/SyntheticLevels.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/io/Threads.h"
#include "puzzle/JsonManager.h"
#include "puzzle/LevelText.h"
#include "shell/Luancher.h"
#include "tests/support/GameDriver.h"

namespace {

using bench::SyntheticSet;

class Content {
public:
    Content() : m_root(std::filesystem::temp_directory_path() / "wordgame-bench-startup") {
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "Json");
        std::mt19937 random(7);
        for (const char* suffix :
             {"", "_France", "_Germany", "_Danmark", "_Sweden", "_Norway", "_Finland"}) {
            Write(std::string("Dictionary") + suffix, SyntheticSet(random, false));
            Write(std::string("DailyDictionary") + suffix, SyntheticSet(random, true));
        }
    }
    ~Content() {
        engine::WaitForWorkerThreads();
        std::filesystem::remove_all(m_root);
    }
    void UseAsResources() const {
        engine::resources::SetRoots(
            {m_root, std::filesystem::path(WORDGAME_SOURCE_DIR) / "resources"});
    }

private:
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(m_root / "Json" / (name + ".json"), std::ios::binary) << text;
    }

    std::filesystem::path m_root;
};

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 45.0;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool Loaded(GameDriver& game) {
    engine::Object* screen = game.Scene().Find("Canvas/Luancher");
    const Luancher* launcher = screen != nullptr ? screen->GetComponent<Luancher>() : nullptr;
    return launcher == nullptr ||
           (launcher->loadedCount == Luancher::kLoadCount && JsonManager::Instance().mInited);
}

void BM_StartUpToFirstInteractiveFrame(benchmark::State& state) {
    static const Content content;
    double beyond = 0.0;
    double work = 0.0;
    for (auto _ : state) {
        content.UseAsResources();
        const Clock::time_point start = Clock::now();
        GameDriver game;
        game.Boot();
        double loadedAt = -1.0;
        Clock::time_point last = Clock::now();
        while (game.Scene().Find("Canvas/Luancher") != nullptr && Since(start) < 10.0) {
            // Paced like the desktop loop at 45 frames a second (spinning, not
            // sleeping); each frame advances by the real time since the last.
            Clock::time_point now = Clock::now();
            while (std::chrono::duration<double>(now - last).count() < kFrameSeconds) {
                now = Clock::now();
            }
            game.Driver().SetFrameSeconds(std::chrono::duration<double>(now - last).count());
            last = now;
            game.Driver().Step();
            if (loadedAt < 0.0 && Loaded(game)) {
                loadedAt = Since(start);
            }
        }
        const double total = Since(start);
        state.SetIterationTime(total);
        beyond += total - 1.2;
        work += loadedAt;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["beyond_minimum_ms"] = beyond / n * 1000.0;
    state.counters["loading_work_ms"] = work / n * 1000.0;
}
BENCHMARK(BM_StartUpToFirstInteractiveFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(6);

}  // namespace

BENCHMARK_MAIN();
