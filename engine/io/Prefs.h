// The process-wide current preference store that game code reaches.
//
//   engine::Prefs().SetInt("MaxLevel22", 12);
//   engine::ScopedPrefStore prefs(std::make_unique<engine::MemoryPrefStore>());  // in a test
//
// On first use without a store set, Prefs() opens the SQLite store
// "prefs.sqlite" in the data folder; if that fails it logs an error and falls
// back to an in-memory store so play goes on. The facade owns the current
// store. Set or swap stores on the main thread while no other thread uses it.
#pragma once

#include "engine/io/PrefStore.h"

#include <memory>

namespace engine {

inline constexpr const char* kPrefsFileName = "prefs.sqlite";

PrefStore& Prefs();

// Installs store as the current one and returns the previous (may be null).
std::unique_ptr<PrefStore> SetPrefStore(std::unique_ptr<PrefStore> store);

// Installs a store for its lifetime and puts the previous one back after.
class ScopedPrefStore {
public:
    explicit ScopedPrefStore(std::unique_ptr<PrefStore> store);
    ~ScopedPrefStore();
    ScopedPrefStore(const ScopedPrefStore&) = delete;
    ScopedPrefStore& operator=(const ScopedPrefStore&) = delete;

private:
    std::unique_ptr<PrefStore> m_previous;
};

// Holds the current store's saves for its lifetime (PrefStore::HoldSaves).
class ScopedSaveHold {
public:
    ScopedSaveHold() { Prefs().HoldSaves(true); }
    ~ScopedSaveHold() { Prefs().HoldSaves(false); }
    ScopedSaveHold(const ScopedSaveHold&) = delete;
    ScopedSaveHold& operator=(const ScopedSaveHold&) = delete;
};

}  // namespace engine
