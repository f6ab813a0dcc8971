// Cost of keeping a level's progress record in the protected store on the
// real SQLite file: the save after every revealed line (shown progress and
// crossing states, then a commit), the read when a level is entered, and the
// first use of a key, which pays for the key derivation.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Prefs.h"
#include "engine/io/SqlitePrefStore.h"
#include "puzzle/ProtectedPrefs.h"

namespace {

const std::string kBase = "level_progress_120_22";

std::vector<std::string> ShownProgress() {
    return {"1111_1", "1010_0", "00000_0", "111_1", "0100_0", "000000_0"};
}

std::string CrossStates() {
    return R"([{"col":2,"row":0,"type":4},{"col":3,"row":2,"type":1},)"
           R"({"col":5,"row":4,"type":4},{"col":1,"row":3,"type":1}])";
}

std::string Snapshot() {
    // A level object of typical size (about 1 KB).
    std::string words;
    for (int i = 0; i < 6; ++i) {
        words += R"({"word":"planet","x":0,"y":)" + std::to_string(i) +
                 R"(,"direction":0,"visible_list":[1]},)";
    }
    words.pop_back();
    return R"({"width":8,"height":7,"letters":"PLANET","level":120,"stage":9,)"
           R"("levelInStage":4,"isHardLevel":false,"maxConnection2Cnt":3,)"
           R"("maxConnection3Cnt":1,"connection2":[{"coins":10,"x":2,"y":0}],)"
           R"("connection3":[{"coins":0,"x":3,"y":2}],"words":[)" +
           words +
           R"(],"extraWords":["plan","pane","lane","pant","leant","plate","petal"],)"
           R"("date":"","bDailyPuzzle":false})";
}

class StoreFixture : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        m_dir = std::filesystem::temp_directory_path() /
                ("bench_session_store_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        m_scope = std::make_unique<engine::ScopedPrefStore>(
            engine::SqlitePrefStore::Open(m_dir / "prefs.sqlite"));
        m_prefs = std::make_unique<ProtectedPrefs>(ProtectedPrefs::KeyMaterial{});
        m_prefs->SetString(kBase + "_info", Snapshot());
        m_prefs->SetStringArray(kBase, ShownProgress());
        m_prefs->SetString(kBase + "_cross", CrossStates());
        m_prefs->Save();
    }
    void TearDown(benchmark::State&) override {
        m_prefs.reset();
        m_scope.reset();
        std::filesystem::remove_all(m_dir);
    }

protected:
    std::filesystem::path m_dir;
    std::unique_ptr<engine::ScopedPrefStore> m_scope;
    std::unique_ptr<ProtectedPrefs> m_prefs;
};

}  // namespace

BENCHMARK_F(StoreFixture, SaveAfterReveal)(benchmark::State& state) {
    const auto shown = ShownProgress();
    const auto cross = CrossStates();
    for (auto _ : state) {
        m_prefs->SetString(kBase + "_cross", cross);
        m_prefs->SetStringArray(kBase, shown);
        m_prefs->Save();
    }
}

BENCHMARK_F(StoreFixture, ReadOnEntry)(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(m_prefs->GetString(kBase + "_info"));
        benchmark::DoNotOptimize(m_prefs->GetStringArray(kBase));
        benchmark::DoNotOptimize(m_prefs->GetString(kBase + "_cross"));
    }
}

BENCHMARK_F(StoreFixture, FirstUseOfThreeKeys)(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh store object has derived no key yet, as after a start.
        ProtectedPrefs fresh{ProtectedPrefs::KeyMaterial{}};
        benchmark::DoNotOptimize(fresh.GetString(kBase + "_info"));
        benchmark::DoNotOptimize(fresh.GetStringArray(kBase));
        benchmark::DoNotOptimize(fresh.GetString(kBase + "_cross"));
    }
}

BENCHMARK_MAIN();
