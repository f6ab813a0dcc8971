// Ads in the running game on the simulated networks: the next level starts
// whatever the result ad does, the notification offer pays once, and coins
// collected as lock-screen hints are paid once when their word is solved.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/FreeCoins.h"
#include "board/PlayUI.h"
#include "engine/io/Prefs.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AdOverlay.h"
#include "engine/platform/NotificationPlugin.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/GameLevelController.h"
#include "screens/UIManager.h"
#include "services/LogHelper.h"
#include "shell/AutoPlayer.h"
#include "shell/Luancher.h"
#include "tests/support/GameDriver.h"

namespace {

using engine::platform::AdOverlay;

// Plays the whole game by script and reads the outcome back. BootAt must come first in a test,
// because the other helpers use the driver it creates.
class AdsInGame : public ::testing::Test {
protected:
    // A returning player past the tutorial at `level` with the given networks.
    void BootAt(int level, const std::string& ads, int highest = 0) {
        // The old game is destroyed before the new one is made. Assigning over it would build the
        // second while the first still lived, and both would use the same global preferences and
        // UI instance.
        game.reset();
        out.clear();
        game = std::make_unique<GameDriver>();
        // Networks, levels and flags are all set between creating the driver and Boot, so that the
        // game finds them when it starts.
        engine::platform::AdNetworks::Configure(
            engine::platform::AdNetworkSettings::Parse(ads).value());
        GameDriver::SkipTutorial();
        GameLevelController::saveCurLevel(false, level);
        // With `highest` left at 0 the player's top level is `level` itself. BootAt(12, "none",
        // 20) stores 12 as current and 20 as highest, which makes level 12 a replay.
        GameLevelController::saveMaxLevel(std::max(level, highest));
        engine::Prefs().SetInt(Luancher::PrefName_LaunchAlready, 1);
        // Keeps today's gift from being offered over the board the scripts play on.
        GameDriver::ClaimTodaysGift();
        game->Boot();
        ASSERT_TRUE(game->StepUntilStarted());
        ASSERT_TRUE(game->StepPastMainEntrance());
        ASSERT_EQ(Run("press MainUI.OnPressPlayHanlder\nwait 1\n"), 0) << out;
    }

    // Returns the script's status, 0 when it succeeded, and adds its output to `out`, which the
    // assertions print when they fail.
    int Run(const std::string& script) {
        const int status = game->RunScript(script);
        for (const std::string& line : game->Output()) {
            out += line + "\n";
        }
        return status;
    }

    // Builds one swipe for each word in the board's printout. For a line starting "line CAT " the
    // space is found at 8, so 8 - 5 = 3 characters from position 5 give "swipe CAT" and a wait. A
    // printout without such lines gives an empty script.
    std::string SolveScript() const {
        std::string script;
        for (const std::string& line : game->Print("board")) {
            if (line.rfind("line ", 0) == 0) {
                script += "swipe " + line.substr(5, line.find(' ', 5) - 5) + "\nwait 1.5\n";
            }
        }
        return script;
    }

    std::unique_ptr<GameDriver> game;
    std::string out;
};

// Level 11 is on the result ads' level list: after level 10 an ad is due.
TEST_F(AdsInGame, TheNextLevelStartsWhateverTheResultAdDoes) {
    struct Case {
        const char* ads;
        bool adGoesUp;
        const char* then;  // what the player does once the ad is up
    };
    // The first three cases put no ad up: no network, one without fill, and one that never
    // answers. In the other three the ad appears and is closed, clicked or left standing.
    for (const Case& c : {Case{"none", false, ""}, Case{"sim:fill=0,load=1", false, ""},
                          Case{"sim:answer=never", false, ""},
                          Case{"sim:load=1", true, "tap AdOverlay/SimAd/CloseBtn\nwait 1\n"},
                          Case{"sim:load=1", true, "tap AdOverlay/SimAd/ClickBtn\nwait 1\n"},
                          Case{"sim:load=1", true, ""}}) {
        SCOPED_TRACE(std::string(c.ads) + " then " + c.then);
        BootAt(10, c.ads);
        // The back key leaves the level-passed popup, and the wait after it gives an ad time to
        // appear.
        ASSERT_EQ(Run(SolveScript() + "wait 8\nexpect screens == PlayUI PopupLevelPassUI\n"
                                      "key back\nwait 3\n"),
                  0)
            << out;
        EXPECT_EQ(AdOverlay::ShowingNetwork() != nullptr, c.adGoesUp);
        ASSERT_EQ(Run(c.then), 0) << out;
        // Holds in the last case too, where the ad is still up: the next level does not wait for
        // it to close.
        EXPECT_EQ(game->Value("level.number"), "11") << out;
        if (AdOverlay::ShowingNetwork() == nullptr) {
            EXPECT_EQ(game->Value("screens"), "PlayUI");
            // A non-empty script means the new board has words to solve.
            EXPECT_FALSE(SolveScript().empty());
        }
    }
}

TEST_F(AdsInGame, TheFreeVideoIconStartsAVideoThatPaysWhenWatched) {
    BootAt(12, "sim:load=1,video=5");
    ASSERT_EQ(Run("wait 8\n"), 0) << out;
    ASSERT_NE(PlayUI::instance->freeCoins, nullptr);
    ASSERT_TRUE(PlayUI::instance->freeCoins->IconShown());
    const int coins = CurrencyController::getCoins();
    ASSERT_EQ(Run("tap PlayUI/FreeCoinsTF\nwait 1\n"), 0) << out;
    ASSERT_NE(AdOverlay::ShowingNetwork(), nullptr);
    // The icon goes away as soon as the video starts, so it cannot be tapped twice.
    EXPECT_FALSE(PlayUI::instance->freeCoins->IconShown());
    // With the second waited above, the close button is tapped after about 6 seconds, past the
    // video=5 of the settings, so the video counts as watched.
    ASSERT_EQ(Run("wait 5\ntap AdOverlay/SimAd/CloseBtn\nwait 3\n"), 0) << out;
    EXPECT_EQ(AdOverlay::ShowingNetwork(), nullptr);
    EXPECT_EQ(CurrencyController::getCoins(), coins + CurrencyController::getCoinsByHintIcon());
    EXPECT_FALSE(PlayUI::instance->freeCoins->IconShown()) << "its cool-down runs";
    // The two waits together let 185 seconds pass, enough for the cool-down to end.
    ASSERT_EQ(Run("wait 95\n"), 0) << out;
    ASSERT_EQ(Run("wait 90\n"), 0) << out;
    EXPECT_TRUE(PlayUI::instance->freeCoins->IconShown()) << "offered again after it";
}

// The day's gift left open over the board covers the icon: the bot puts
// it away, as a player would, before it taps the icon on its second level.
TEST_F(AdsInGame, TheBotReachesTheIconPastAnOpenPopup) {
    BootAt(12, "sim:load=1,video=5");
    std::string ads;
    int exitCode = -1;
    // The three callbacks take the bot's output lines, run between levels and receive the exit
    // code. The first also keeps the latest ads summary for the checks below.
    AutoPlayer::Host host{[this, &ads](const std::string& l) {
                              out += l + "\n";
                              if (l.starts_with("autoplay ads:")) {
                                  ads = l;
                              }
                          },
                          // As the day's gift comes up between levels.
                          [](int) { UIManager::instance->Show(UIManager::PopUpDailyRewardUIName); },
                          [&exitCode](int code) { exitCode = code; }};
    game->Canvas().CreateChild("Bot").AddComponent<AutoPlayer>(host).Play(2);
    // The code starts at -1, so any value from 0 up means the bot has finished, whether it
    // succeeded or not.
    ASSERT_TRUE(game->Driver().StepUntil([&exitCode] { return exitCode >= 0; }, 300.0));
    EXPECT_EQ(exitCode, 0) << out;
    // The space after the 1 keeps a count such as 10 from matching.
    EXPECT_NE(ads.find(" videos=1 "), std::string::npos) << ads;
    EXPECT_NE(ads.find(" paid=1"), std::string::npos) << ads;
}

TEST_F(AdsInGame, TheNotificationOfferPaysOnceNotificationsAreOn) {
    BootAt(7, "none");
    // The offer's effect can be seen only if notifications are off at the start.
    ASSERT_FALSE(engine::platform::NotificationPlugin::Instance().GetEnable());
    ASSERT_EQ(Run(SolveScript() + "wait 8\nkey back\nwait 1.5\n"
                                  "expect screens == PlayUI PopUpFreeHintsUI\n"),
              0)
        << out;
    // Read after the level is solved and the offer is up, so the level's own earnings stay out of
    // the difference.
    const int coins = CurrencyController::getCoins();
    ASSERT_EQ(Run("press PopUpFreeHintsUI.OnYes\nwait 3\n"), 0) << out;
    EXPECT_TRUE(engine::platform::NotificationPlugin::Instance().GetEnable());
    EXPECT_EQ(CurrencyController::getCoins(), coins + CurrencyController::getCoinsByNotification());
    EXPECT_EQ(game->Value("screens"), "PlayUI");
    EXPECT_EQ(game->Value("level.number"), "8");
}

// A replayed level pays no crossing bonuses, so the coins are the hints' alone.
TEST_F(AdsInGame, LockScreenHintsPayTheirCoinsOnceWhenTheirWordIsSolved) {
    BootAt(12, "none", 20);
    const std::string solve = SolveScript();
    // Cutting the script before its first "wait" leaves a single swipe, so one word is solved and
    // the level goes on.
    ASSERT_EQ(Run(solve.substr(0, solve.find("wait"))), 0) << out;
    const std::string next = engine::Prefs().GetString("nextword");
    ASSERT_FALSE(next.empty());
    engine::platform::NotificationPlugin::Instance().DeliverLockScreenHints(2);
    const int coins = CurrencyController::getCoins();
    ASSERT_EQ(Run("swipe " + next + "\nwait 1.5\n"), 0) << out;
    EXPECT_EQ(CurrencyController::getCoins(), coins + CurrencyController::getCoinsByWindowHint());
    // The stored hint count is back at 0 once paid, and the next solved word adds nothing.
    EXPECT_EQ(engine::Prefs().GetInt("WindowHint"), 0);
    // Solving the word moved "nextword" on, so it is read again for the second swipe.
    const std::string after = engine::Prefs().GetString("nextword");
    ASSERT_EQ(Run("swipe " + after + "\nwait 1.5\n"), 0) << out;
    EXPECT_EQ(CurrencyController::getCoins(), coins + CurrencyController::getCoinsByWindowHint())
        << "paid once";
}

}  // namespace
