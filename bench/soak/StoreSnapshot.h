// What the game has saved, read from a copy of its data folder's store with
// the game's own readers: the wallet, the level counters and the record of
// the level in progress (shown progress, snapshot, crossing states, extra
// words). The soak driver compares one snapshot with the next.
//
//   auto saved = StoreSnapshot::Read(dataDir, scratchDir);
//   if (!saved.opened) { ... the store did not open: saved.problem says why ... }
//
// The game is stopped before a read: the copy is of files nobody writes.
// Reading resets the process's engine::Context. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct StoreSnapshot {
    // False when the copy could not be made, did not open as a store, was
    // set aside as unreadable, or could not be read back.
    bool opened = false;
    std::string problem;

    // The stored language name ("Languages"); empty when none is stored.
    std::string language;
    std::int32_t current = 0;
    std::int32_t max = 0;
    std::int32_t coins = 0;
    std::int32_t flowers = 0;
    std::int32_t fingers = 0;
    // The record of the current level; empty when none is stored.
    std::vector<std::string> shown;
    std::string info;
    std::string cross;
    std::vector<std::string> extras;

    // Copies the store files of dataDir into scratch (emptied first) and
    // reads the copy, so the game's own files are never touched. The values
    // are those of language (the one the game plays after a start), whatever
    // language the store names.
    static StoreSnapshot Read(const std::filesystem::path& dataDir,
                              const std::filesystem::path& scratch, const std::string& language);

    // One line of the values, for a report.
    std::string Describe() const;
};
