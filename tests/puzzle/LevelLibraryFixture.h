// A level library in a sandbox: a simulated clock, a temporary data folder,
// an in-memory preference store and fresh managers. Builds small level sets
// whose levels carry a tag, so a test can tell which set a level came from.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/MemoryPrefStore.h"
#include "engine/io/Prefs.h"
#include "engine/io/Threads.h"
#include "puzzle/DictionaryManager.h"
#include "puzzle/GameLevel.h"
#include "puzzle/JsonManager.h"
#include "puzzle/LevelText.h"
#include "tests/support/SceneDriver.h"

namespace levelfixture {

// Level `number` of stage (number - 1) / 5 + 1; its only extra word is the tag.
inline GameLevel MakeLevel(int32_t number, const std::string& tag, const std::string& date = {}) {
    GameLevel level;
    level.width = 4;
    level.height = 3;
    level.letters = number % 2 == 0 ? "ETAL" : "ÆBLER";
    level.level = number;
    level.stage = (number - 1) / 5 + 1;
    level.levelInStage = (number - 1) % 5 + 1;
    level.words = {WordStruct{"late", 0, 0, 0, {1}}, WordStruct{"tea", 2, 0, 5, {}}};
    level.connection2 = {WordConnect{10, 2, 0}};
    level.extraWords = {tag};
    level.date = date;
    level.bDailyPuzzle = !date.empty();
    return level;
}

inline std::vector<GameLevel> MakeSet(int32_t count, const std::string& tag) {
    std::vector<GameLevel> levels;
    for (int32_t n = 1; n <= count; ++n) {
        levels.push_back(MakeLevel(n, tag));
    }
    return levels;
}

inline std::string Tag(const std::optional<GameLevel>& level) {
    return level && !level->extraWords.empty() ? level->extraWords.front() : std::string("<none>");
}

class LevelLibraryTest : public ::testing::Test {
protected:
    LevelLibraryTest() : m_prefs(std::make_unique<engine::MemoryPrefStore>()) {}
    ~LevelLibraryTest() override { engine::WaitForWorkerThreads(); }

    static DictionaryManager& Library() { return DictionaryManager::Instance(); }
    static JsonManager& Config() { return JsonManager::Instance(); }

    static void SetLanguage(const std::string& name) {
        engine::Prefs().SetString(DictionaryManager::PrefKeyLan, name);
    }

    static void WriteFile(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::optional<std::string> ReadFile(const std::string& path) {
        return engine::ReadTextFile(path);
    }

    engine::test::SceneDriver m_driver;
    engine::ScopedPrefStore m_prefs;
};

}  // namespace levelfixture
