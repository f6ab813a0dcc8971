/*
 * Keeps preferences in memory as typed values under string keys, and counts saves instead of
 * writing anything. The typed setters and getters go through Set and Get, and the methods that
 * touch the values or the count take the same mutex. It is held for one call only, so a read
 * followed by a write is not one atomic step.
 */
#include "engine/io/MemoryPrefStore.h"

namespace engine {

template <class T>
T MemoryPrefStore::Get(std::string_view key, T defaultValue) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        return defaultValue;
    }
    // Types are not converted: after SetInt("a", 3), GetFloat("a", 1.5f) returns 1.5.
    const T* value = std::get_if<T>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

// Overwriting a key may also change its stored type.
void MemoryPrefStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(m_mutex);
    m_values.insert_or_assign(std::string(key), std::move(value));
}

void MemoryPrefStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

void MemoryPrefStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
    // Stored as std::string, the type GetString looks up, so the caller's text need not outlive
    // the call.
    Set(key, std::string(value));
}

std::int32_t MemoryPrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return Get<std::int32_t>(key, defaultValue);
}

float MemoryPrefStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}

bool MemoryPrefStore::HasKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    return m_values.find(key) != m_values.end();
}

void MemoryPrefStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    const auto it = m_values.find(key);
    if (it != m_values.end()) {
        m_values.erase(it);
    }
}

void MemoryPrefStore::DeleteAll() {
    std::lock_guard lock(m_mutex);
    // The save count is left as it is.
    m_values.clear();
}

bool MemoryPrefStore::Save() {
    std::lock_guard lock(m_mutex);
    ++m_saveCount;
    return true;
}

int MemoryPrefStore::SaveCount() const {
    std::lock_guard lock(m_mutex);
    return m_saveCount;
}

}  // namespace engine
