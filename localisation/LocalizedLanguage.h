// The interface string tables and the current interface language.
//
//   LocalizedLanguage::Instance().Language("de");
//   std::string title = LocalizedLanguage::Instance().GetLocalStr("daily_hint", "Play daily!");
//
// The seven tables are loaded once, on first use, from the resources
// "Language/<code>.bytes". A table that is missing or unreadable is left out
// with one debug line, and choosing its language falls back to English
// (logged once per language). The first start records the device language in
// the preference "LocalizedLanguage_InitLanguage"; every later start uses the
// recorded one. Main thread only.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "localisation/StringTable.h"

class LocalizedLanguage {
public:
    static constexpr const char* kInitLanguageKey = "LocalizedLanguage_InitLanguage";
    // Interface language codes, in loading order.
    static constexpr std::array<const char*, 7> kCodes = {"en", "de", "fr", "da", "fi", "sv", "nb"};

    static LocalizedLanguage& Instance();

    const std::string& Language() const { return languageCode; }
    // "en", an unknown code or an empty one selects English.
    void Language(std::string_view code);

    // The text of key in the current table with every backslash-n pair made a
    // line break; empty when the key is not there.
    std::string GetLocalStr(std::string_view key) const;
    // As above, but defValue when that text is empty.
    std::string GetLocalStr(std::string_view key, std::string_view defValue) const;

    // The table of a language code from the resources; nothing, after the
    // line "Failed to deserialize. Reason: ...", when it cannot be read.
    static std::optional<StringTable> Deserialize(std::string_view name);
    // Writes a table file under RootPath(); false, after the line
    // "Failed to serialize. Reason: ...", on failure.
    static bool Serialize(const StringTable& dic, std::string_view name);
    // Where Serialize writes: the data folder's Resources/Language/.
    static std::filesystem::path RootPath();

    LocalizedLanguage(const LocalizedLanguage&) = delete;
    LocalizedLanguage& operator=(const LocalizedLanguage&) = delete;

private:
    LocalizedLanguage();
    void SetupCurrentLanguage();
    const std::optional<StringTable>* TableOf(std::string_view code) const;

    std::string languageCode = "en";
    std::optional<StringTable> enDict, deDict, frDict, daDict, fiDict, svDict, nbDict;
    const StringTable* curDict = nullptr;
    std::set<std::string, std::less<>> m_reportedMissing;
};
