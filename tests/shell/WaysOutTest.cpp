// Every screen and popup a player reaches has a way back, by its button and by
// the Back key, and play goes on afterwards with its board and wheel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/DailyLoginController.h"
#include "puzzle/GameLevelController.h"
#include "shell/Luancher.h"
#include "shell/MainUI.h"
#include "shell/ScriptRunner.h"
#include "tests/support/GameDriver.h"

namespace {

class WaysOut : public ::testing::Test {
protected:
    // A returning player past the tutorial at `level`, first seen
    // yesterday, on the main screen of a fresh game; today's login gift is
    // claimed already unless it is to be due.
    void BootAt(int level, bool giftDue = false) {
        game.reset();
        out.clear();
        game = std::make_unique<GameDriver>();
        GameDriver::SkipTutorial();
        GameLevelController::saveCurLevel(false, level);
        GameLevelController::saveMaxLevel(level);
        engine::Prefs().SetInt(Luancher::PrefName_LaunchAlready, 1);
        engine::Prefs().SetString(DailyLoginController::PrefKey_FirstLoginDate,
                                  "2026-12-21 00:00:00");
        if (!giftDue) {
            engine::Prefs().SetString(DailyLoginController::PrefKey_LastPopupDate,
                                      "2026-12-22 00:00:00");
            engine::Prefs().SetInt(DailyLoginController::PrefKey_LastPopupIndex, 0);
        }
        // The one-time daily-puzzle guide has been seen.
        engine::Prefs().SetInt(MainUI::PrefKey_TutorialMainDaily, 1);
        game->Boot();
        ASSERT_TRUE(game->StepUntilStarted());
        ASSERT_EQ(game->Value("screens"), "MainUI");
        ASSERT_TRUE(game->StepPastMainEntrance());
    }

    int Run(const std::string& script) {
        const int status = game->RunScript(script);
        for (const std::string& line : game->Output()) {
            out += line + "\n";
        }
        return status;
    }

    // Level `level` is on the play screen with nothing over it, no word
    // found yet, and a wheel that spells every answer.
    void ExpectPlaying(int level) {
        EXPECT_EQ(game->Value("screens"), "PlayUI") << out;
        EXPECT_EQ(game->Value("level.number"), std::to_string(level)) << out;
        const std::vector<std::string> words = game->BoardAnswers();
        EXPECT_FALSE(words.empty()) << out;
        for (const std::string& line : game->Print("board")) {
            EXPECT_EQ(line.find("shown=1"), std::string::npos) << line;
        }
        for (const std::string& word : words) {
            EXPECT_TRUE(ScriptRunner::SlotsFor(word)) << "the wheel cannot spell " << word;
        }
    }

    std::unique_ptr<GameDriver> game;
    std::string out;
};

TEST_F(WaysOut, TheWheelGoesBackWhereItWasOpened) {
    struct Case {
        const char* from;
        const char* open;
        const char* leave;
    };
    for (const Case& c :
         {Case{"MainUI", "press MainUI.OnPressTurnableBtnEvent", "press TurnableUI.OnPressBack"},
          Case{"MainUI", "press MainUI.OnPressTurnableBtnEvent", "key back"},
          Case{"PlayUI", "press PlayUI.OnPressTurn", "press TurnableUI.OnPressBack"},
          Case{"PlayUI", "press PlayUI.OnPressTurn", "key back"}}) {
        SCOPED_TRACE(std::string(c.open) + ", " + c.leave);
        BootAt(7);
        const bool fromPlay = std::string(c.from) == "PlayUI";
        ASSERT_EQ(Run(std::string(fromPlay ? "press MainUI.OnPressPlayHanlder\nwait 1\n" : "") +
                      c.open + "\nwait 1\nexpect screens == TurnableUI\n" + c.leave + "\nwait 1\n"),
                  0)
            << out;
        if (fromPlay) {
            ExpectPlaying(7);
        } else {
            EXPECT_EQ(game->Value("screens"), "MainUI") << out;
        }
    }
}

// The wheel counts the real wallet, and its spin button is on only when a
// spin is affordable.
TEST_F(WaysOut, TheWheelShowsTheWalletAndASpinOnlyWhenAffordable) {
    for (const int flowers : {9, 10}) {
        SCOPED_TRACE(flowers);
        BootAt(7);
        BackpackManager::Instance().AddItem(BackpackManager::ItemType::GoldFlower, flowers);
        CurrencyController::increaseCoins(1234);
        ASSERT_EQ(Run("press MainUI.OnPressTurnableBtnEvent\nwait 1\n"), 0) << out;
        auto text = [this](const char* path) {
            return ScriptRunner::FindPath(game->Scene(), path)
                ->GetComponent<engine::Text>()
                ->GetText();
        };
        EXPECT_EQ(text("TurnableUI/Coins/Value"), "1,434");
        EXPECT_EQ(text("TurnableUI/GoldFlower/Value"), std::to_string(flowers));
        EXPECT_EQ(ScriptRunner::FindPath(game->Scene(), "TurnableUI/SpinBtn")
                      ->GetComponent<engine::Button>()
                      ->Interactable(),
                  flowers >= 10);
    }
}

// Yesterday's first start leaves day 1's gift due; starting level 7 offers
// it, and so does a resume on another level. The claim button shows once
// today's tile has opened; pressing it and the tile's control pays once.
TEST_F(WaysOut, TheDailyGiftIsClaimedOnceOrLeftDue) {
    struct Case {
        const char* leave;
        const char* coins;
        const char* claimedIndex;
    };
    for (const int level : {7, 8}) {
        for (const Case& c : {Case{"press PopUpDailyRewardUI.OnPressClaimHandler\n"
                                   "press PopUpDailyRewardUI.OnPressReceiveRewardHandler\n"
                                   "wait 0.2\npress PopUpDailyRewardUI.OnPressReceiveRewardHandler",
                                   "250", "0"},
                              Case{"press PopUpDailyRewardUI.OnClose", "200", "absent"},
                              Case{"key back", "200", "absent"}}) {
            SCOPED_TRACE(std::to_string(level) + ": " + c.leave);
            BootAt(level, true);
            const std::string offer = level == 7 ? "" : "pause\nresume\n";
            ASSERT_EQ(Run("press MainUI.OnPressPlayHanlder\nwait 1\n" + offer +
                          "wait 3.5\nexpect screens == PlayUI PopUpDailyRewardUI\n" + c.leave +
                          "\nwait 4\n"),
                      0)
                << out;
            ExpectPlaying(level);
            EXPECT_EQ(game->Value("items.coins"), c.coins);
            EXPECT_EQ(game->Value("pref LastPopupIndex"), c.claimedIndex);
            EXPECT_EQ(DailyLoginController::isDailyLoginAvailable(),
                      std::string(c.claimedIndex) == "absent");
        }
    }
}

// After level 7 the level-pass popup leads to the one-time coins offer;
// every way out of it starts level 8.
TEST_F(WaysOut, DecliningTheFreeCoinsOfferStartsTheNextLevel) {
    for (const char* leave :
         {"press PopUpFreeHintsUI.OnNo", "press PopUpFreeHintsUI.OnClose", "key back"}) {
        SCOPED_TRACE(leave);
        BootAt(7);
        ASSERT_EQ(Run("press MainUI.OnPressPlayHanlder\nwait 1\n"), 0) << out;
        std::string script;
        for (const std::string& word : game->BoardAnswers()) {
            script += "swipe " + word + "\nwait 1.5\n";
        }
        // Back on the level-pass popup goes on as its Next button does.
        script +=
            "wait 8\nexpect screens == PlayUI PopupLevelPassUI\nkey back\nwait 1.5\n"
            "expect screens == PlayUI PopUpFreeHintsUI\n" +
            std::string(leave) + "\nwait 1.5\n";
        ASSERT_EQ(Run(script), 0) << out;
        ExpectPlaying(8);
        EXPECT_EQ(game->Value("pref PopUpFreeHintsUI"), "1");
    }
}

// Back on the main screen asks whether to quit; no keeps the game, yes ends it.
TEST_F(WaysOut, BackOnTheMainScreenAsksBeforeQuitting) {
    BootAt(7);
    ASSERT_EQ(Run("key back\nwait 1\nexpect screens == MainUI QuitGameDialog\n"
                  "key back\nwait 1\nexpect screens == MainUI\n"
                  "key back\nwait 1\npress QuitGameDialog.OnNo\nwait 1\n"
                  "expect screens == MainUI\n"),
              0)
        << out;
    EXPECT_FALSE(game->Scene().QuitRequested());
    ASSERT_EQ(Run("key back\nwait 1\npress QuitGameDialog.OnYes\n"), 0) << out;
    EXPECT_TRUE(game->Scene().QuitRequested());
}

// During play Back first puts down an armed golden finger, then offers the
// settings popup, whose Home button leaves the level for the main screen
// with its progress kept. Only the topmost popup hears it. (The finger
// button shows from level 12.)
TEST_F(WaysOut, BackDuringPlayGoesThroughTheSettingsPopup) {
    BootAt(13);
    ASSERT_EQ(Run("press MainUI.OnPressPlayHanlder\nwait 1\n"), 0) << out;
    const std::string word = game->BoardAnswers().front();
    const engine::Object* cover = ScriptRunner::FindPath(game->Scene(), "PlayUI/HammerCover");
    ASSERT_EQ(Run("swipe " + word + "\nwait 1.5\npress PlayUI.OnPressHammer\nwait 0.5\n"), 0)
        << out;
    EXPECT_TRUE(cover->ActiveSelf());
    ASSERT_EQ(Run("key back\nwait 0.5\nexpect screens == PlayUI\n"), 0) << out;
    EXPECT_FALSE(cover->ActiveSelf());
    ASSERT_EQ(Run("key back\nwait 1\nexpect screens == PlayUI PopUpSettingUI\n"
                  "key back\nwait 1\nexpect screens == PlayUI\n"
                  "press PlayUI.OnPressFoundWord\nwait 1\n"
                  "expect screens == PlayUI PopUpFoundWordUI\n"
                  "key back\nwait 1\nexpect screens == PlayUI\n"
                  "key back\nwait 1\npress PopUpSettingUI.OnPressHome\nwait 1.5\n"
                  "expect screens == MainUI\n"
                  "press MainUI.OnPressPlayHanlder\nwait 1\n"),
              0)
        << out;
    EXPECT_EQ(game->Value("screens"), "PlayUI");
    EXPECT_NE(game->Print("board")[0].find(word + " " + word + " shown=1"), std::string::npos)
        << out;
}

}  // namespace
