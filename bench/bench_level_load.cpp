// Start-up load of the whole configuration load list with level sets the size
// of the final content (14 sets of about 2,000 levels, generated here into a
// temporary resource folder), and a level lookup that hits the table.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/SyntheticLevels.h"
#include "engine/core/Context.h"
#include "engine/io/Files.h"
#include "engine/io/MemoryPrefStore.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/io/Threads.h"
#include "puzzle/DictionaryManager.h"
#include "puzzle/JsonManager.h"
#include "puzzle/LevelText.h"

namespace {

using bench::kLevelsPerSet;
using bench::SyntheticSet;

// The temporary resource root with the 14 level sets, in front of the
// source tree's resources; removed at exit.
class Content {
public:
    // Empties the folder first, so files left by an interrupted run cannot mix with the new ones.
    // The files are written before the roots point at them. One generator with a fixed seed runs
    // through all the sets, so they differ from each other but repeat from run to run.
    Content() : m_root(std::filesystem::temp_directory_path() / "wordgame-bench-level-load") {
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "Json");
        std::filesystem::create_directories(m_root / "data");
        std::mt19937 random(7);
        for (const char* suffix :
             {"", "_France", "_Germany", "_Danmark", "_Sweden", "_Norway", "_Finland"}) {
            Write(std::string("Dictionary") + suffix, SyntheticSet(random, false));
            Write(std::string("DailyDictionary") + suffix, SyntheticSet(random, true));
        }
        engine::resources::SetRoots(
            {m_root, std::filesystem::path(WORDGAME_SOURCE_DIR) / "resources"});
        engine::SetDataFolder(m_root / "data");
        engine::SetPrefStore(std::make_unique<engine::MemoryPrefStore>());
    }
    // Worker threads may still be using the files, so they have to finish before the folder is
    // deleted.
    ~Content() {
        engine::WaitForWorkerThreads();
        std::filesystem::remove_all(m_root);
    }
    size_t Bytes() const { return m_bytes; }

private:
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is flushed before
        // anything loads it. Binary mode stops newline translation, which keeps m_bytes equal to
        // the size on disk.
        std::ofstream(m_root / "Json" / (name + ".json"), std::ios::binary) << text;
        m_bytes += text.size();
    }

    std::filesystem::path m_root;
    size_t m_bytes = 0;
};

Content& SharedContent() {
    // Built on the first call and shared by the benchmarks that need it, so the sets are generated
    // once; its destructor runs at program exit.
    static Content content;
    return content;
}

void BM_StartUpLoadOfTheLoadList(benchmark::State& state) {
    const Content& content = SharedContent();
    for (auto _ : state) {
        state.PauseTiming();
        // Resetting is done with the clock stopped, so only the load itself is measured.
        engine::Context::Current().Reset();
        state.ResumeTiming();
        JsonManager::Instance().LoadAllJsonNow();
        benchmark::DoNotOptimize(JsonManager::Instance().dailyDic_Finland);
    }
    // Counts only the generated sets; whatever the load list reads from the source tree's
    // resources is not in this figure.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.Bytes()));
    const auto& english = JsonManager::Instance().dictionary;
    state.counters["levels"] = english ? static_cast<double>(english->size()) : 0.0;
}
// Wall-clock time, because work done on worker threads would not show in the main thread's CPU
// time.
BENCHMARK(BM_StartUpLoadOfTheLoadList)->Unit(benchmark::kMillisecond)->UseRealTime();

// One set on one thread: the share of the load each worker carries.
void BM_ParseOneLevelSet(benchmark::State& state) {
    // The text is generated before the loop, so only parsing is timed.
    std::mt19937 random(11);
    const std::string text = SyntheticSet(random, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelText::Parse(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseOneLevelSet)->Unit(benchmark::kMillisecond);

void BM_LoadDataTableHit(benchmark::State& state) {
    // Called for its side effect: the resource roots must be set before the load below.
    SharedContent();
    engine::Context::Current().Reset();
    JsonManager::Instance().LoadAllJsonNow();
    // One lookup ahead of the loop keeps any first-call work out of the timing.
    DictionaryManager::Instance().LoadData(1);
    int32_t number = 0;
    for (auto _ : state) {
        // Cycles through 1 to kLevelsPerSet: 0 gives 1, 1999 gives 2000, and 2000 wraps back to 1.
        number = number % kLevelsPerSet + 1;
        benchmark::DoNotOptimize(DictionaryManager::Instance().LoadData(number));
    }
}
BENCHMARK(BM_LoadDataTableHit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
