// Cost of preference writes on the SQLite store: a write into the open
// transaction, and a write followed by Save (a durable commit).
#include "engine/io/MemoryPrefStore.h"
#include "engine/io/SqlitePrefStore.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bench-prefs-XXXXXX").string();
        // mkdtemp replaces the X's in place, so on success pattern already holds the created
        // folder's name.
        m_path = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string{};
    }
    ~BenchFolder() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(m_path, ec);
    }
    std::filesystem::path File() const { return m_path / "prefs.sqlite"; }

private:
    std::filesystem::path m_path;
};

// A store with a realistic number of keys, as a game in progress holds.
std::unique_ptr<engine::SqlitePrefStore> FilledStore(const BenchFolder& folder) {
    auto store = engine::SqlitePrefStore::Open(folder.File());
    for (int i = 0; i < 2000; ++i) {
        store->SetString("level_progress_" + std::to_string(i) + "_22", std::string(60, '1'));
    }
    // Commits the 2000 filler keys so that the timed loops do not start with them pending.
    store->Save();
    return store;
}

void BM_SqliteSetInt(benchmark::State& state) {
    BenchFolder folder;
    // Declared after folder, so the store is destroyed before its directory is removed.
    auto store = FilledStore(folder);
    int i = 0;
    for (auto _ : state) {
        // The value changes each time, so no write repeats what is already stored.
        store->SetInt("Coins", ++i);
    }
    // The single commit falls outside the loop and is not measured.
    store->Save();
}
BENCHMARK(BM_SqliteSetInt);

void BM_SqliteSetIntAndSave(benchmark::State& state) {
    BenchFolder folder;
    auto store = FilledStore(folder);
    int i = 0;
    for (auto _ : state) {
        store->SetInt("Coins", ++i);
        store->Save();
    }
}
BENCHMARK(BM_SqliteSetIntAndSave)->Unit(benchmark::kMicrosecond);

void BM_SqliteGetInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = FilledStore(folder);
    // Not saved, so the reads run while this write is still uncommitted.
    store->SetInt("Coins", 5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt("Coins"));
    }
}
BENCHMARK(BM_SqliteGetInt);

// Same writes as BM_SqliteSetInt without a database, as a baseline for its cost.
void BM_MemorySetInt(benchmark::State& state) {
    engine::MemoryPrefStore store;
    int i = 0;
    for (auto _ : state) {
        store.SetInt("Coins", ++i);
    }
}
BENCHMARK(BM_MemorySetInt);

}  // namespace

BENCHMARK_MAIN();
