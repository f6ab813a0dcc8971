// The main screen of a returning player in the real game: its counters show
// the wallet and follow it, and its labels and those of the popups around it
// come from the interface language's table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/io/TextFormat.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/GameLevelController.h"
#include "screens/UIManager.h"
#include "shell/Luancher.h"
#include "tests/support/GameDriver.h"

namespace {

class MainScreen : public ::testing::Test {
protected:
    // A returning player past level 1 starts on the main screen.
    void Boot(const char* interfaceLanguage) {
        game = std::make_unique<GameDriver>();
        engine::Prefs().SetString(LocalizedLanguage::kInitLanguageKey, interfaceLanguage);
        engine::Prefs().SetInt(Luancher::PrefName_LaunchAlready, 1);
        GameLevelController::saveMaxLevel(2);
        GameLevelController::saveCurLevel(false, 2);
        GameDriver::SkipTutorial();
        game->Boot();
        game->Driver().Step();
        launcherLoading = TextAt("Luancher/Loading");
        ASSERT_TRUE(game->StepUntilStarted());
        game->StepSeconds(0.5);
        ASSERT_EQ(game->Value("screens"), "MainUI");
    }

    std::string TextAt(const std::string& path) const {
        engine::Object* object = game->Canvas().FindDescendant(path.substr(0, path.find('/')));
        object = object != nullptr ? object->Find(path.substr(path.find('/') + 1)) : nullptr;
        const auto* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<no text at " + path + ">";
    }

    void ShowAgain(std::string_view name) {
        UIManager::instance->Hide(name);
        game->StepSeconds(0.5);
        UIManager::instance->Show(name);
        game->StepSeconds(1.0);
    }

    std::unique_ptr<GameDriver> game;
    // The start-up screen's loading line, read before the screen goes.
    std::string launcherLoading;
};

TEST_F(MainScreen, CountersShowTheWalletAndFollowItsChanges) {
    Boot("en");
    BackpackManager& backpack = BackpackManager::Instance();
    backpack.AddItem(BackpackManager::ItemType::Coins, 12345678 - CurrencyController::getCoins());
    backpack.AddItem(BackpackManager::ItemType::GoldFlower, 7);
    EXPECT_EQ(TextAt("MainUI/LeftTop/Coins/Value"), "12,345,678");
    EXPECT_EQ(TextAt("MainUI/RightTop/GoldFlower/Value"), "7");

    // Shown again and again, each counter is still told once per change.
    const std::size_t coinWatchers = backpack.OnCoinValueChanged.Size();
    const std::size_t flowerWatchers = backpack.OnGoldFlowerValueChanged.Size();
    ShowAgain(UIManager::MainUIName);
    ShowAgain(UIManager::MainUIName);
    EXPECT_EQ(backpack.OnCoinValueChanged.Size(), coinWatchers);
    EXPECT_EQ(backpack.OnGoldFlowerValueChanged.Size(), flowerWatchers);

    CurrencyController::consumeCoins(12345678);
    EXPECT_EQ(TextAt("MainUI/LeftTop/Coins/Value"), "0");
    EXPECT_EQ(TextAt("MainUI/Center/LanguageText"), "En");
}

TEST_F(MainScreen, LabelsOfTheMainScreenAndItsPopupsFollowTheInterfaceLanguage) {
    Boot("fr");
    const LocalizedLanguage& strings = LocalizedLanguage::Instance();
    ASSERT_EQ(strings.Language(), "fr");
    struct Case {
        const char* screen;
        const char* path;
        std::string text;
    };
    const std::string freeCoins =
        engine::FormatText(strings.GetLocalStr("turn_on_notifications_hint"),
                           {std::to_string(CurrencyController::getCoinsByNotification())});
    for (const Case& c : {
             Case{"MainUI", "MainUI/PlayBtn/Text", strings.GetLocalStr("Common_Play")},
             Case{"MainUI", "MainUI/DaluPuzzle/DailyBtn/Text",
                  strings.GetLocalStr("MainUI_DailyPuzzle")},
             Case{"MainUI", "MainUI/LanguageBtn/Text", strings.GetLocalStr("Language_Title")},
             Case{"MainUI", "MainUI/Center/Title", strings.GetLocalStr("Common_GameTitle")},
             Case{"PopUpSettingUI", "PopUpSettingUI/Panel/Ribbon/Title",
                  strings.GetLocalStr("Setting_Title")},
             Case{"PopUpSettingUI", "PopUpSettingUI/Panel/MusicBtn/Text",
                  strings.GetLocalStr("Setting_Music")},
             Case{"PopUpSettingUI", "PopUpSettingUI/Panel/SoundBtn/Text",
                  strings.GetLocalStr("Setting_Sound")},
             Case{"PopUpSettingUI", "PopUpSettingUI/Panel/RateBtn/Text",
                  strings.GetLocalStr("Setting_Rate")},
             Case{"PopUpFreeHintsUI", "PopUpFreeHintsUI/Panel/Ribbon/Title",
                  strings.GetLocalStr("FreeHints_Title")},
             Case{"PopUpFreeHintsUI", "PopUpFreeHintsUI/Panel/Body", freeCoins},
             Case{"PopUpFreeHintsUI", "PopUpFreeHintsUI/Panel/NoBtn/Text",
                  strings.GetLocalStr("FreeHints_No")},
             Case{"PopUpDailyRewardUI", "PopUpDailyRewardUI/Panel/Days/Day7/DayText",
                  "7 " + strings.GetLocalStr("dailyReward_Day")},
         }) {
        SCOPED_TRACE(c.path);
        if (std::string(c.screen) != UIManager::MainUIName) {
            UIManager::instance->Show(c.screen);
            game->StepSeconds(1.0);
        }
        ASSERT_FALSE(c.text.empty());
        EXPECT_EQ(TextAt(c.path), c.text);
        if (std::string(c.screen) != UIManager::MainUIName) {
            UIManager::instance->Hide(c.screen);
            game->StepSeconds(0.5);
        }
    }
    EXPECT_NE(freeCoins.find("50"), std::string::npos);
    EXPECT_EQ(launcherLoading, strings.GetLocalStr("Luancher_Loading"));
}

}  // namespace
