// The extra words found in a level, kept in the protected store as a string
// array per level and language, so that they survive a restart; and how many
// of them the level pays for at its end.
//
//   std::vector<std::string> found = ExtraWordStore::Load(level);
//   if (ExtraWordStore::Add(found, "TEAL")) { ExtraWordStore::Store(level, found); }
//
// Stateless; the list itself belongs to its caller. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/GameLevel.h"

class ExtraWordStore {
public:
    static constexpr const char* PrefKey_ExtraWord = "PrefKey_ExtraWord";
    static constexpr const char* PrefKey_DailyExtraWord = "PrefKey_DailyExtraWord";

    // "PrefKey_ExtraWord_12_22", or "PrefKey_DailyExtraWord_2026-03-10_22".
    static std::string Key(bool isDaily, std::int32_t level);
    // The key of `level` as the session plays it now (its current level number).
    static std::string KeyOf(const GameLevel& level);

    // The stored list; empty when nothing (or nothing readable) is stored.
    static std::vector<std::string> Load(const GameLevel& level);
    static void Store(const GameLevel& level, const std::vector<std::string>& found);
    static void Clear(const GameLevel& level);

    static bool IsFound(const std::vector<std::string>& found, const std::string& word);
    // Appends `word` unless it was found already; true when it was new.
    static bool Add(std::vector<std::string>& found, const std::string& word);
    // The words that pay coins at the level's end: none on a replay.
    static std::size_t PaidCount(const std::vector<std::string>& found, bool isOldLevel);
};
