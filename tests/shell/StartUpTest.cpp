// The start-up screen through the real game: the progress bar, the minimum
// time, the route to the first screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/Prefs.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "screens/UIManager.h"
#include "shell/Luancher.h"
#include "shell/ScriptRunner.h"
#include "tests/puzzle/LogCapture.h"
#include "tests/support/GameDriver.h"

namespace {

TEST(StartUpProgress, NeverMovesBackAndEndsAtExactlyOne) {
    Luancher bar;
    float last = 0.0f;
    int framesInThirdPhase = 0;
    for (int loaded = 0; loaded <= Luancher::kLoadCount; ++loaded) {
        bar.loadedCount = loaded;
        for (int frame = 0; frame < 30; ++frame) {
            const float fill = bar.NextProgress();
            ASSERT_GE(fill, last) << "loaded " << loaded << " frame " << frame;
            ASSERT_LE(fill, 1.0f);
            last = fill;
            if (loaded >= 5 && loaded <= 15 && fill < 1.0f) {
                ++framesInThirdPhase;
            }
        }
        if (loaded > 15) {
            EXPECT_EQ(last, 1.0f);
        }
    }
    // The third phase saturates after 21 of its frames (factor 9, capped at 1).
    EXPECT_EQ(framesInThirdPhase, 20);
    EXPECT_FLOAT_EQ(Luancher::Step(0.5f, 1), 0.5f);
    EXPECT_NEAR(Luancher::Step(2.0f, 1), 0.01f, 1e-6f);
}

TEST(StartUpGeo, OnlyATextCountryNameOfAnObjectCounts) {
    struct Case {
        const char* body;
        std::optional<std::string> country;
    };
    for (const Case& c : {Case{R"({"countryName":"Denmark","ip":"1.2.3.4"})", "Denmark"},
                          Case{R"({"countryName":42})", std::nullopt},
                          Case{R"(["countryName","Denmark"])", std::nullopt},
                          Case{R"({"country":"DK"})", std::nullopt},
                          Case{"<html>busy</html>", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(Luancher::ParseCountry(c.body), c.country) << c.body;
    }
}

TEST(StartUpGeo, AStoredCountryIsNotLookedUpAgain) {
    for (const char* stored : {"", "Denmark"}) {
        SCOPED_TRACE(stored);
        GameDriver game;
        engine::Prefs().SetString(Luancher::PrefKey_Country, stored);
        LogCapture log;
        game.Boot();
        game.StepSeconds(0.1);
        // No service address is set in tests: a lookup only says so.
        EXPECT_EQ(log.Contains("no geo service address set"), std::string(stored).empty());
    }
}

std::string ActiveScreens() {
    return ScriptRunner::ValueOf("screens").value_or("");
}

std::string DebugState(GameDriver& game) {
    auto* l = game.Scene().Find("Canvas/Luancher");
    return "inited=" + std::to_string(JsonManager::Instance().mInited) +
           " loaded=" + std::to_string(l ? l->GetComponent<Luancher>()->loadedCount : -1);
}

TEST(StartUpRoute, FirstLaunchAndLevelOneGoToPlayLevelTwoToTheMainScreen) {
    struct Case {
        const char* name;
        int launchedBefore;  // -1: never
        int maxLevel;
        const char* screen;
    };
    for (const Case& c :
         {Case{"first launch", -1, 1, "PlayUI"}, Case{"returning, highest level 1", 1, 1, "PlayUI"},
          Case{"returning, highest level 2", 1, 2, "MainUI"}}) {
        SCOPED_TRACE(c.name);
        GameDriver game;
        if (c.launchedBefore >= 0) {
            engine::Prefs().SetInt(Luancher::PrefName_LaunchAlready, c.launchedBefore);
        }
        GameLevelController::saveMaxLevel(c.maxLevel);
        game.Boot();
        ASSERT_TRUE(game.StepUntilStarted()) << DebugState(game);
        EXPECT_EQ(ActiveScreens(), c.screen);
        EXPECT_EQ(engine::Prefs().GetInt(Luancher::PrefName_LaunchAlready), 1);
    }
}

TEST(StartUpRoute, StaysAtLeastTheMinimumTime) {
    GameDriver game;
    game.Boot();
    game.StepSeconds(1.1);
    EXPECT_NE(game.Scene().Find("Canvas/Luancher"), nullptr);
    ASSERT_TRUE(game.StepUntilStarted());
    EXPECT_GT(game.Scene().GetTime().GameTime(), 1.2);
    ASSERT_NE(UIManager::instance, nullptr);
    for (const char* name : Luancher::kLoadList) {
        EXPECT_TRUE(UIManager::instance->DicUI.at(name)) << name;
    }
}

}  // namespace
