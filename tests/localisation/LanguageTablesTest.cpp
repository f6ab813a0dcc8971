// The shipped interface tables: every language has exactly English's keys
// with the same placeholders, the keys the game's code asks for exist, and the
// built tables hold what the sources say.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "engine/io/Files.h"
#include "localisation/LocalizedLanguage.h"
#include "localisation/NrbfReader.h"

namespace {

namespace fs = std::filesystem;

// Both roots are compile-time definitions, so the tests don't depend on the working directory.
// Sources are the JSON files in the source tree, and the built tables come from the content
// directory.
const fs::path kSources = fs::path(WORDGAME_SOURCE_DIR) / "resources/Language";
const fs::path kBuilt = fs::path(WORDGAME_CONTENT_DIR) / "Language";

// Reads one language's JSON into a flat table. The file check can't be a fatal assertion, because
// those need a function returning void. A missing file is therefore reported with its code, and
// parsing the empty text then throws and ends the test.
StringTable LoadSource(const std::string& code) {
    std::ifstream in(kSources / (code + ".json"));
    EXPECT_TRUE(in) << code;
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json source = nlohmann::json::parse(text.str());
    StringTable table;
    for (const auto& [key, value] : source.items()) {
        // A value that isn't a string, such as a number or a nested object, makes the conversion
        // throw, so the tables have to stay flat.
        table.emplace(key, value.get<std::string>());
    }
    return table;
}

// Collects placeholders such as {0} with their counts but not their order. A translation may turn
// "{0} of {1}" into "{1}: {0}", but dropping one or using it twice makes the sets differ. Only
// plain digits in braces match, so a form like {0:N2} goes unnoticed.
std::multiset<std::string> Placeholders(const std::string& text) {
    // Static, so the expression is compiled once and not for every text.
    static const std::regex kPlaceholder(R"(\{\d+\})");
    std::multiset<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), kPlaceholder), end; it != end; ++it) {
        found.insert(it->str());
    }
    return found;
}

TEST(LanguageTables, EveryLanguageMatchesEnglish) {
    const StringTable english = LoadSource("en");
    for (const char* code : LocalizedLanguage::kCodes) {
        const StringTable table = LoadSource(code);
        std::set<std::string> keys, englishKeys;
        for (const auto& entry : table) {
            keys.insert(entry.first);
        }
        for (const auto& entry : english) {
            englishKeys.insert(entry.first);
        }
        // Comparing whole key sets catches missing and surplus keys alike, and a failure prints
        // both sets.
        EXPECT_EQ(keys, englishKeys) << code;
        for (const auto& [key, text] : table) {
            EXPECT_FALSE(text.empty()) << code << " " << key;
            auto other = english.find(key);
            // A key English lacks was already reported by the set comparison. Skipping it here
            // avoids dereferencing the end iterator.
            if (other != english.end()) {
                EXPECT_EQ(Placeholders(text), Placeholders(other->second)) << code << " " << key;
            }
        }
    }
}

// Keys are compared character by character, so the list has to keep their exact spelling,
// including the space in "its_useful_to_ shuffle". Checking English is enough, because the test
// above holds the other languages to the same keys.
TEST(LanguageTables, EnglishHasEveryKeyTheCodeAsksFor) {
    const StringTable english = LoadSource("en");
    for (const char* key : {"level",
                            "stage",
                            "up_to_letters",
                            "Playui_Word",
                            "you_found_this_word_already",
                            "LevelPass_Des1",
                            "LevelPass_Des2",
                            "turnable_desc",
                            "click_button_to_start_turn",
                            "draw_first_word",
                            "good_job_draw_line",
                            "its_useful_to_ shuffle",
                            "BoundWords_Des",
                            "MainUI_DailyPuzzle_Finish",
                            "MainUI_DailyPuzzle_No",
                            "dailyReward_Day",
                            "word_vantor",
                            "good_job_waiting_for_complate",
                            "would_be_answer",
                            "notification_daliy_sign_in",
                            "turn_on_notifications_hint",
                            "daily_hint",
                            "lets_hint_here",
                            "then_hint_here",
                            "no_word_length_is_x",
                            "Golden_Finger_Des"}) {
        EXPECT_TRUE(english.contains(key)) << key;
    }
}

TEST(LanguageTables, BuiltTablesHoldTheSources) {
    for (const char* code : LocalizedLanguage::kCodes) {
        auto bytes = engine::ReadBinaryFile(kBuilt / (std::string(code) + ".bytes"));
        // Fatal, because the next line dereferences the bytes. The message points to the build,
        // which has to write these files before the test runs.
        ASSERT_TRUE(bytes.has_value()) << code << ": the build writes " << kBuilt;
        nrbf::ReadResult result = nrbf::ReadStringTable(*bytes);
        EXPECT_EQ(result.error, "") << code;
        // Comparing the complete table with its source also exposes a built file left over from
        // before a source was edited.
        EXPECT_EQ(result.table, LoadSource(code)) << code;
    }
}

}  // namespace
