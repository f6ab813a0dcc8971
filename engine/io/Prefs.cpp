/*
 * Keeps one process-wide store behind a mutex, opens it lazily on first access, and lets a caller
 * swap in another and take the old one back.
 */
#include "engine/io/Prefs.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/MemoryPrefStore.h"
#include "engine/io/SqlitePrefStore.h"

#include <mutex>

namespace engine {

namespace {

std::mutex g_prefsMutex;
std::unique_ptr<PrefStore> g_current;

std::unique_ptr<PrefStore> OpenDefaultStore() {
    auto store = SqlitePrefStore::Open(DataFolder() / kPrefsFileName);
    if (store) {
        return store;
    }
    log::Error("preferences are kept in memory only for this run");
    return std::make_unique<MemoryPrefStore>();
}

}  // namespace

// The lock covers only the lookup and the first opening. The returned reference is used after it
// is released.
PrefStore& Prefs() {
    std::lock_guard lock(g_prefsMutex);
    if (!g_current) {
        g_current = OpenDefaultStore();
    }
    return *g_current;
}

std::unique_ptr<PrefStore> SetPrefStore(std::unique_ptr<PrefStore> store) {
    std::lock_guard lock(g_prefsMutex);
    // After the swap the parameter holds the previous store, so returning it hands ownership to
    // the caller.
    std::swap(g_current, store);
    return store;
}

ScopedPrefStore::ScopedPrefStore(std::unique_ptr<PrefStore> store)
    : m_previous(SetPrefStore(std::move(store))) {}

ScopedPrefStore::~ScopedPrefStore() {
    SetPrefStore(std::move(m_previous));
}

}  // namespace engine
