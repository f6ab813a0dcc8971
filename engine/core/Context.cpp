#include "engine/core/Context.h"

#include <cassert>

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

void Context::Add(Entry entry) {
    // A maker that asked for its own type would leave two of it.
    assert(Lookup(entry.key) == nullptr);
    m_entries.push_back(entry);
}

void Context::Destroy(Lifetime lifetime) {
    std::lock_guard lock(m_lock);
    for (;;) {
        auto newest = m_entries.rbegin();
        while (newest != m_entries.rend() && newest->lifetime != lifetime) {
            ++newest;
        }
        if (newest == m_entries.rend()) {
            return;
        }
        const Entry entry = *newest;
        m_entries.erase(std::next(newest).base());
        entry.destroy(entry.object);
    }
}

}  // namespace engine
