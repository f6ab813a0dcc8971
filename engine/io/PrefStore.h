// The key-value preference store: integers, floats and strings by key, kept
// until DeleteKey or DeleteAll, made durable by Save.
//
//   engine::Prefs().SetInt("CurrLevel22", 5);
//   engine::Prefs().Save();
//
// Each key holds one value of one type; reading it as another type gives the
// caller's default, as does reading an absent key. Reads see writes made since
// the last Save. Implementations are safe to call from any thread, but game
// state lives on the main thread, so that is where the game calls them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Makes every write so far durable; false (with an error line) on failure.
    virtual bool Save() = 0;

    // While held (holds nest), Save only notes that a save was asked for; the
    // last release saves once. For a change made of several writes and saves
    // that must become durable together or not at all. A store with nothing
    // to make durable ignores it.
    virtual void HoldSaves(bool hold) { (void)hold; }
};

}  // namespace engine
