// The game's play loop in a headless scene: the play screen with its board,
// the letter wheel, the swipe input and the word preview, the level session
// over a real preference file, and levels given as level text. Words are
// swiped with injected pointer events at the wheel letters' positions.
// Restart() ends the "process" and starts it again on the same data.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/LineWord.h"
#include "board/PlayUI.h"
#include "engine/io/Prefs.h"
#include "puzzle/GameLevelController.h"
#include "tests/board/input/WheelScene.h"
#include "tests/support/SceneDriver.h"

class WordInfo;

namespace sessiontest {

class SessionFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The level set of a language ("English", "Denmark", ...) as level text;
    // the game restarts on it, as on a new delivery.
    void UseLevels(const std::string& language, const std::string& levelText);
    void Restart();
    // The English daily set as level text; the game restarts on it.
    void UseDailyLevels(const std::string& levelText);
    // Restarts with another level set for the current language.
    void RestartWith(const std::string& levelText);

    void StartLevel();
    // Swipes the word across the wheel (it must be spellable) and lets the
    // check run.
    void Swipe(const std::string& word);
    // Long enough for every queued reveal and the completion to run.
    void Settle(double seconds = 4.0) { driver->StepSeconds(seconds); }

    GameLevelController& Session() { return GameLevelController::Instance(); }
    LineWord& Line(std::size_t index) const { return *play->lines.at(index); }
    std::string Message() const;
    int Pref(const std::string& key, int fallback = -99) const;

    std::unique_ptr<engine::test::SceneDriver> driver;
    PlayUI* play = nullptr;
    wheeltest::WheelParts wheel;
    WordInfo* wordInfo = nullptr;

private:
    void Boot();
    void Shutdown();
    void InstallLevels();

    std::filesystem::path m_dataDir;
    std::unique_ptr<engine::ScopedPrefStore> m_store;
    std::string m_language;
    std::string m_levels;
    std::string m_dailyLevels;
};

// Five words on letters S T A L E, crossing at (2,0) (LATE, TEA: 10 coins)
// and at (3,2) (TEA, SEAT: 20 coins): one level object.
std::string StaleLevel(int number);
// A level set of that level numbered 1 to count.
std::string StaleSet(int count);
// Daily levels of that layout, one per date (year-month-day).
std::string StaleDailySet(const std::vector<std::string>& dates);

}  // namespace sessiontest
