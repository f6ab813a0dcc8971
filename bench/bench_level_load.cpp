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

#include "engine/io/Files.h"
#include "engine/io/MemoryPrefStore.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/io/Threads.h"
#include "puzzle/DictionaryManager.h"
#include "puzzle/LevelText.h"
#include "services/JsonManager.h"

namespace {

constexpr int kLevelsPerSet = 2000;

// A level shaped like the shipped ones: six to eight wheel letters, five
// answer words with crossings, a dozen extra words.
GameLevel SyntheticLevel(int32_t number, std::mt19937& random, bool daily) {
    static const std::string kLetters = "ABCDEFGHIJKLMNOPRSTUVWÆØÅÄÖÜ";
    GameLevel level;
    level.width = 8;
    level.height = 9;
    level.letters = "ETALRSNO";
    level.letters.resize(6 + random() % 3);
    level.level = number;
    level.stage = (number - 1) / 20 + 1;
    level.levelInStage = (number - 1) % 20 + 1;
    level.isHardLevel = random() % 10 == 0;
    level.maxConnection2Cnt = 3;
    level.maxConnection3Cnt = 1;
    for (int i = 0; i < 3; ++i) {
        level.connection2.push_back({static_cast<int32_t>(random() % 20), i, i + 1});
    }
    level.connection3.push_back({25, 3, 3});
    for (int i = 0; i < 5; ++i) {
        std::string word;
        for (int c = 0; c < 3 + i % 4; ++c) {
            word += static_cast<char>('a' + random() % 26);
        }
        level.words.push_back({word, i, i, i % 2 == 0 ? 0 : 5, {1, 3}});
    }
    for (int i = 0; i < 12; ++i) {
        level.extraWords.push_back("extra" + std::to_string(random() % 1000));
    }
    if (daily) {
        level.date = "2026-" + std::to_string(1 + (number / 28) % 12) + "-" +
                     std::to_string(1 + number % 28);
        level.bDailyPuzzle = true;
    }
    return level;
}

std::string SyntheticSet(std::mt19937& random, bool daily) {
    std::vector<GameLevel> levels;
    levels.reserve(kLevelsPerSet);
    for (int32_t n = 1; n <= kLevelsPerSet; ++n) {
        levels.push_back(SyntheticLevel(n, random, daily));
    }
    return LevelText::Write(levels);
}

// The temporary resource root with the 14 level sets, in front of the
// source tree's resources; removed at exit.
class Content {
public:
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
    ~Content() {
        engine::WaitForWorkerThreads();
        std::filesystem::remove_all(m_root);
    }
    size_t Bytes() const { return m_bytes; }

private:
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(m_root / "Json" / (name + ".json"), std::ios::binary) << text;
        m_bytes += text.size();
    }

    std::filesystem::path m_root;
    size_t m_bytes = 0;
};

Content& SharedContent() {
    static Content content;
    return content;
}

void BM_StartUpLoadOfTheLoadList(benchmark::State& state) {
    const Content& content = SharedContent();
    for (auto _ : state) {
        state.PauseTiming();
        JsonManager::ResetForTests();
        state.ResumeTiming();
        JsonManager::Instance().LoadAllJsonNow();
        benchmark::DoNotOptimize(JsonManager::Instance().dailyDic_Finland);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.Bytes()));
    const auto& english = JsonManager::Instance().dictionary;
    state.counters["levels"] = english ? static_cast<double>(english->size()) : 0.0;
}
BENCHMARK(BM_StartUpLoadOfTheLoadList)->Unit(benchmark::kMillisecond)->UseRealTime();

// One set on one thread: the share of the load each worker carries.
void BM_ParseOneLevelSet(benchmark::State& state) {
    std::mt19937 random(11);
    const std::string text = SyntheticSet(random, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelText::Parse(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseOneLevelSet)->Unit(benchmark::kMillisecond);

void BM_LoadDataTableHit(benchmark::State& state) {
    SharedContent();
    JsonManager::ResetForTests();
    JsonManager::Instance().LoadAllJsonNow();
    DictionaryManager::ResetForTests();
    DictionaryManager::Instance().LoadData(1);
    int32_t number = 0;
    for (auto _ : state) {
        number = number % kLevelsPerSet + 1;
        benchmark::DoNotOptimize(DictionaryManager::Instance().LoadData(number));
    }
}
BENCHMARK(BM_LoadDataTableHit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
