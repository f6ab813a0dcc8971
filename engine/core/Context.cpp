/*
 * Keeps a table of objects, one per key, and destroys them by lifetime, newest first. Reset clears
 * the Game ones; the destructor then takes Program ones too.
 */
#include "engine/core/Context.h"

#include "engine/io/Threads.h"

namespace engine {

Context& Context::Current() {
    static Context context;
    return context;
}

Context::~Context() {
    Destroy(Lifetime::Game);
    Destroy(Lifetime::Program);
}

void Context::Reset() {
    WaitForWorkerThreads();
    Destroy(Lifetime::Game);
}

void* Context::Lookup(const void* key) const {
    for (const Entry& entry : m_entries) {
        if (entry.key == key) {
            return entry.object;
        }
    }
    return nullptr;
}

void* Context::Add(Entry entry) {
    std::lock_guard lock(m_lock);
    // Checked again under the lock, since another thread may have added this key while the maker
    // ran.
    if (void* first = Lookup(entry.key)) {
        return first;
    }
    m_entries.push_back(entry);
    return entry.object;
}

void Context::Destroy(Lifetime lifetime) {
    for (;;) {
        Entry entry{};
        {
            std::lock_guard lock(m_lock);
            auto newest = m_entries.rbegin();
            while (newest != m_entries.rend() && newest->lifetime != lifetime) {
                ++newest;
            }
            if (newest == m_entries.rend()) {
                return;
            }
            entry = *newest;
            // Erased before its destructor runs, so lookups no longer find it; the next pass
            // searches afresh, catching entries that destructor added.
            m_entries.erase(std::next(newest).base());
        }
        entry.destroy(entry.object);
    }
}

}  // namespace engine
