// Reading a shipped interface table and looking texts up in it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/io/Files.h"
#include "localisation/NrbfReader.h"
#include "localisation/NrbfWriter.h"

namespace {

// Reads the file afresh on each call. A failed read becomes an empty vector, so the benchmarks
// still run but then time an empty input.
std::vector<std::uint8_t> EnglishTable() {
    auto bytes = engine::ReadBinaryFile(std::filesystem::path(WORDGAME_CONTENT_DIR) / "Language" /
                                        "en.bytes");
    return bytes.value_or(std::vector<std::uint8_t>{});
}

void BM_ReadStringTable(benchmark::State& state) {
    std::vector<std::uint8_t> bytes = EnglishTable();
    for (auto _ : state) {
        nrbf::ReadResult result = nrbf::ReadStringTable(bytes);
        // Keeps the parsed size observable, so the optimiser can't drop the call being timed.
        benchmark::DoNotOptimize(result.table.size());
    }
    // Reports throughput against input size: iterations times the byte length of the file.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadStringTable);

void BM_WriteStringTable(benchmark::State& state) {
    // Parsing once ahead of the loop keeps its cost out of the timing, which covers writing alone.
    StringTable table = nrbf::ReadStringTable(EnglishTable()).table;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nrbf::WriteStringTable(table).size());
    }
}
BENCHMARK(BM_WriteStringTable);

void BM_TableLookup(benchmark::State& state) {
    StringTable table = nrbf::ReadStringTable(EnglishTable()).table;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.find(std::string_view("its_useful_to_ shuffle")));
    }
}
BENCHMARK(BM_TableLookup);

}  // namespace

BENCHMARK_MAIN();
