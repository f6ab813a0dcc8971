// A preference store held in memory only, for tests and as the fallback when
// no store file can be opened.
//
//   engine::ScopedPrefStore prefs(std::make_unique<engine::MemoryPrefStore>());
//   engine::Prefs().SetString("Languages", "Denmark");
//
// Save does nothing but count; SaveCount lets a test check that code saved.
#pragma once

#include "engine/io/PrefStore.h"

#include <map>
#include <mutex>
#include <variant>

namespace engine {

class MemoryPrefStore final : public PrefStore {
public:
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

    int SaveCount() const;

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    template <class T>
    T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, Value value);

    mutable std::mutex m_mutex;
    std::map<std::string, Value, std::less<>> m_values;
    int m_saveCount = 0;
};

}  // namespace engine
