/*
 * Keeps one program-wide preference store behind a lock and opens it on first use, falling back to
 * memory when SQLite fails. The lock guards the pointer, not calls on the store, so a reference
 * from Prefs dangles once its store is swapped out and destroyed.
 */
#include "engine/io/Prefs.h"

#include "engine/core/Context.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/MemoryPrefStore.h"
#include "engine/io/SqlitePrefStore.h"

#include <mutex>

namespace engine {

namespace {

// The platform's store: kept by Reset (a restart reads the same store).
struct CurrentStore {
    std::mutex lock;
    std::unique_ptr<PrefStore> store;
};

CurrentStore& Current() {
    return Context::Current().Get<CurrentStore>(Context::Lifetime::Program);
}

std::unique_ptr<PrefStore> OpenDefaultStore() {
    auto store = SqlitePrefStore::Open(DataFolder() / kPrefsFileName);
    if (store) {
        return store;
    }
    log::Error("preferences are kept in memory only for this run");
    return std::make_unique<MemoryPrefStore>();
}

}  // namespace

PrefStore& Prefs() {
    CurrentStore& current = Current();
    std::lock_guard lock(current.lock);
    if (!current.store) {
        current.store = OpenDefaultStore();
    }
    return *current.store;
}

std::unique_ptr<PrefStore> SetPrefStore(std::unique_ptr<PrefStore> store) {
    CurrentStore& current = Current();
    std::lock_guard lock(current.lock);
    // The parameter now holds the previous store, which passes to the caller; installing null
    // makes the next Prefs call open the default.
    std::swap(current.store, store);
    return store;
}

ScopedPrefStore::ScopedPrefStore(std::unique_ptr<PrefStore> store)
    : m_previous(SetPrefStore(std::move(store))) {}

ScopedPrefStore::~ScopedPrefStore() {
    // The returned scoped store is destroyed here, so nested scopes must end in reverse order.
    SetPrefStore(std::move(m_previous));
}

}  // namespace engine
