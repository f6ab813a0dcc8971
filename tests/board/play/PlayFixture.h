// The real game booted headless on its first launch, standing on level 1 of
// the play screen, with helpers to reach the play screen's parts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/PlayScreens.h"
#include "board/PlayUI.h"
#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "puzzle/TutorialRules.h"
#include "screens/UIManager.h"
#include "tests/support/GameDriver.h"

namespace playtest {

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override { Start(GameDriver::Options{}); }

    void Start(const GameDriver::Options& options) {
        RegisterPlayScreens();
        game = std::make_unique<GameDriver>(options);
        GameDriver::SkipTutorial();
        game->Boot();
        ASSERT_TRUE(game->StepUntilStarted());
        ASSERT_NE(PlayUI::instance, nullptr);
        play = PlayUI::instance;
        // Let the board appear.
        game->StepSeconds(2.0);
    }

    engine::Object& Part(const std::string& path) const {
        engine::Object* found = play->GetObject().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    std::string Screens() const { return game->Value("screens"); }
    bool Active(std::string_view name) const {
        return UIManager::instance != nullptr && UIManager::instance->isPopupActive(name);
    }

    std::unique_ptr<GameDriver> game;
    PlayUI* play = nullptr;
};

}  // namespace playtest
