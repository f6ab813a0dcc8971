// The main screen of a returning player in the real game: its entrance and
// exit, its counters following the wallet, the daily button's looks and
// messages, the one-time daily guide, the daily gift it asks for, and the
// labels of it and the popups around it in the interface language.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/io/Prefs.h"
#include "engine/io/TextFormat.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/DailyController.h"
#include "puzzle/DailyLoginController.h"
#include "puzzle/GameLevelController.h"
#include "screens/UIManager.h"
#include "shell/Luancher.h"
#include "shell/MainUI.h"
#include "tests/support/GameDriver.h"

namespace {

// Keeps the screen, the script output and the loading line of the latest Boot(). There is no
// SetUp(), because each test describes its own player first.
class MainScreen : public ::testing::Test {
protected:
    // The defaults describe a player for whom nothing comes over the main screen by itself: no
    // gift is due and the guide has been seen. A test changes only what it is about, and Boot({})
    // takes them all.
    struct Player {
        const char* interfaceLanguage = "en";
        int highest = 2;
        bool giftDue = false;
        bool guideSeen = true;
        GameDriver::Options options = {};
    };

    // A returning player starts on the main screen.
    void Boot(const Player& player) {
        // The driver comes first, then the saved state, then the boot that starts from it. The
        // interface language and the progress therefore have to be settled before game->Boot().
        game = std::make_unique<GameDriver>(player.options);
        engine::Prefs().SetString(LocalizedLanguage::kInitLanguageKey, player.interfaceLanguage);
        engine::Prefs().SetInt(Luancher::PrefName_LaunchAlready, 1);
        engine::Prefs().SetInt(MainUI::PrefKey_TutorialMainDaily, player.guideSeen ? 1 : 0);
        GameLevelController::saveMaxLevel(player.highest);
        GameLevelController::saveCurLevel(false, player.highest);
        GameDriver::SkipTutorial();
        if (!player.giftDue) {
            // Marks today's gift as dealt with. Otherwise its popup would come up over the screen
            // shortly after it shows.
            DailyLoginController::onFinishPop(0);
        }
        game->Boot();
        // A single frame brings up the start-up screen, whose loading line has to be read now: it
        // is gone once StepUntilStarted() returns.
        game->Driver().Step();
        launcherLoading = TextAt("Luancher/Loading");
        ASSERT_TRUE(game->StepUntilStarted());
        ASSERT_EQ(game->Value("screens"), "MainUI");
        // Belongs to the game just booted, so a pointer kept from before another Boot() must not
        // be used.
        main = UIManager::instance->Get<MainUI>(UIManager::MainUIName);
        ASSERT_NE(main, nullptr);
    }

    // The part before the first slash is the screen and the rest is the path under it:
    // "MainUI/Center/LanguageText" looks for "Center/LanguageText" in "MainUI". If something is
    // missing, a message with the path is returned, so a comparison fails with a readable text.
    std::string TextAt(const std::string& path) const {
        engine::Object* object = game->Canvas().FindDescendant(path.substr(0, path.find('/')));
        object = object != nullptr ? object->Find(path.substr(path.find('/') + 1)) : nullptr;
        const auto* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<no text at " + path + ">";
    }

    // The path starts below the main screen, without its name, and has to exist, because the
    // object is returned by reference.
    engine::Object& Part(const std::string& path) const {
        engine::Object* found = main->GetObject().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    // Adds the output to what earlier runs left in `out`, so a failure shows the whole course of
    // the test. A test that searches `out` also sees the earlier runs unless it clears it.
    int Run(const std::string& script) {
        const int status = game->RunScript(script);
        for (const std::string& line : game->Output()) {
            out += line + "\n";
        }
        return status;
    }

    // The 1.5 s after the show are enough for the entrance to bring the stones in, and they are
    // also the delay after which the daily guide starts to fade in.
    void ShowAgain(std::string_view name) {
        UIManager::instance->Hide(name);
        game->StepSeconds(0.5);
        UIManager::instance->Show(name);
        game->StepSeconds(1.5);
    }

    std::unique_ptr<GameDriver> game;
    MainUI* main = nullptr;
    std::string out;
    // The start-up screen's loading line, read before the screen goes.
    std::string launcherLoading;
};

TEST_F(MainScreen, CountersShowTheWalletAndFollowItsChanges) {
    Boot({});
    BackpackManager& backpack = BackpackManager::Instance();
    // Items are added rather than set, so the coins already owned are taken off to arrive at
    // exactly 12345678. The number also shows the thousands separators.
    backpack.AddItem(BackpackManager::ItemType::Coins, 12345678 - CurrencyController::getCoins());
    backpack.AddItem(BackpackManager::ItemType::GoldFlower, 7);
    ASSERT_EQ(Run("expect text MainUI/TotalCoinsText == 12,345,678\n"
                  "print text MainUI/TurnableText\n"),
              0)
        << out;
    EXPECT_NE(out.find("text MainUI/TurnableText = 7"), std::string::npos) << out;

    // Shown again and again, each counter is still told once per change.
    const std::size_t coinWatchers = backpack.OnCoinValueChanged.Size();
    const std::size_t flowerWatchers = backpack.OnGoldFlowerValueChanged.Size();
    ShowAgain(UIManager::MainUIName);
    ShowAgain(UIManager::MainUIName);
    EXPECT_EQ(backpack.OnCoinValueChanged.Size(), coinWatchers);
    EXPECT_EQ(backpack.OnGoldFlowerValueChanged.Size(), flowerWatchers);

    // Spends the whole wallet. No frame is stepped before the text is read, so the change event
    // itself has to update the counter.
    CurrencyController::consumeCoins(12345678);
    EXPECT_EQ(TextAt("MainUI/LeftTop/Coins/TotalCoinsText"), "0");
    EXPECT_EQ(TextAt("MainUI/Center/LanguageText"), "En");
}

// The stones come a second after the leaves and the title; leaving plays
// the exit, whose end switches the screen off behind the play screen.
TEST_F(MainScreen, EntranceBringsTheStonesLaterAndTheExitEndsTheScreen) {
    Boot({});
    // Hiding and showing restarts the entrance, so the times below count from this show: 0.3, 0.6,
    // 1.1 and 2.1 s.
    UIManager::instance->Hide(UIManager::MainUIName);
    UIManager::instance->Show(UIManager::MainUIName);
    game->StepSeconds(0.3);
    EXPECT_EQ(main->Center_Ani->CurrentClip(), "title_appear");
    EXPECT_TRUE(main->LeftTop_Ani->IsPlaying("LeftTop_Show"));
    EXPECT_EQ(main->BG_Top_Ani->Speed(), MainUI::kBackgroundAppearSpeed);
    game->StepSeconds(0.3);
    // At 0.6 s the title has already gone over to its idle clip while the play stone still has no
    // size.
    EXPECT_EQ(Part("PlayBtn").LocalScale().x, 0.0f);
    EXPECT_EQ(main->Center_Ani->CurrentClip(), "title_idle");
    game->StepSeconds(0.5);
    // At 1.1 s the stone has its full size, though its appearing clip is still the current one; a
    // second later all the parts checked are idle.
    EXPECT_EQ(Part("PlayBtn").LocalScale().x, 1.0f);
    EXPECT_EQ(main->PlayBtn_Ani->CurrentClip(), "stone_big_appear");
    game->StepSeconds(1.0);
    EXPECT_EQ(main->PlayBtn_Ani->CurrentClip(), "stone_big_idle");
    EXPECT_EQ(main->DailyPuzzle_Ani->CurrentClip(), "stone_small_idle");
    EXPECT_EQ(main->BG_Top_Ani->CurrentClip(), "leaf_bg_idle_up");
    EXPECT_EQ(main->BG_Bottom_Ani->CurrentClip(), "leaf_bg_idle_down");

    ASSERT_EQ(Run("press MainUI.OnPressPlayHanlder\n"), 0) << out;
    EXPECT_EQ(main->Center_Ani->CurrentClip(), "title_disappear");
    EXPECT_TRUE(main->RightTop_Ani->IsPlaying("RightTop_Hide"));
    // The press only starts the exit clips, so the screen is still active right after it. Half a
    // second later the play screen is the only one left.
    EXPECT_TRUE(main->GetObject().ActiveSelf());
    game->StepSeconds(0.5);
    EXPECT_EQ(game->Value("screens"), "PlayUI");
}

// The play screen lets a tap through where it has nothing to press; the
// main screen under it, still playing its exit, must not take it: a swipe
// on the wheel's lowest letters once opened the language choice there, and
// the level went on in another language.
TEST_F(MainScreen, OnItsWayOutTheScreenTakesNoTaps) {
    Boot({});
    game->StepSeconds(1.5);
    ASSERT_EQ(Run("press MainUI.OnPressPlayHanlder\n"), 0) << out;
    // Without this the taps would prove nothing, since a screen already switched off takes none
    // anyway.
    ASSERT_TRUE(main->GetObject().ActiveSelf());
    // The four taps come 0.1 s apart, the last one 0.3 s after the press, so they fall within the
    // exit, which takes up to half a second.
    for (const char* button : {"LanguageBtn", "SettingBtn", "TurnableBtn", "PlayBtn"}) {
        game->Tap(Part(button));
        game->StepSeconds(0.1);
    }
    game->StepSeconds(1.0);
    // A popup opened by one of the taps would be listed here beside the play screen.
    EXPECT_EQ(game->Value("screens"), "PlayUI");
    EXPECT_EQ(engine::Prefs().GetString("Languages"), "English");

    // Shown again (over the play screen), its buttons work again.
    ShowAgain(UIManager::MainUIName);
    // The block on taps must end with the exit: on the next show the same language button has to
    // open its popup.
    ASSERT_EQ(Run("press MainUI.OnPressLanguage\nwait 1\nexpect screens == PlayUI MainUI "
                  "PopUpMainLanguageUI\n"),
              0)
        << out;
}

TEST_F(MainScreen, OnANarrowScreenTheCornersSitLowerAndTheStonesSmaller) {
    Player narrow;
    narrow.options.width = 1080;
    narrow.options.height = 2340;
    Boot(narrow);
    // The stones need their entrance first; before it ends their scale is not yet the final 0.8.
    game->StepSeconds(1.5);
    // The narrow layout depends on this flag, so the positions and scales below mean nothing
    // without it.
    ASSERT_TRUE(UIManager::instance->IsScale);
    EXPECT_FLOAT_EQ(main->LeftTopTF->GetRectTransform()->anchoredPosition.y, -45.0f);
    EXPECT_FLOAT_EQ(main->RIghtTopTF->GetRectTransform()->anchoredPosition.y, -45.0f);
    EXPECT_NEAR(Part("PlayBtn").LocalScale().x, 0.8f, 1e-4);
    EXPECT_NEAR(Part("Center/Title").LocalScale().x, 0.8f, 1e-4);
}

// Too few levels: the grey look and a message; today's done: the done mark
// and another message; otherwise the daily level starts.
TEST_F(MainScreen, TheDailyButtonShowsWhetherTodaysPuzzleIsOfferedOrDone) {
    struct Case {
        int highest;
        bool finished;
        const char* message;  // nullptr: the daily level starts
    };
    // One level short of the start, then at the start with today's puzzle done, then at the start
    // with it open. A null message marks the case where the press starts the daily level.
    for (const Case& c :
         {Case{DailyController::DEFAULT_START_LEVEL - 1, false, "MainUI_DailyPuzzle_No"},
          Case{DailyController::DEFAULT_START_LEVEL, true, "MainUI_DailyPuzzle_Finish"},
          Case{DailyController::DEFAULT_START_LEVEL, false, nullptr}}) {
        SCOPED_TRACE(std::to_string(c.highest) + (c.finished ? " finished" : ""));
        Player player;
        player.highest = c.highest;
        Boot(player);
        if (c.finished) {
            // Set while the screen is already up, so the screen has to be shown again to take on
            // the finished look. The other branch only waits out the entrance for the same 1.5 s.
            DailyController::setFinishDate(DailyController::Today());
            ShowAgain(UIManager::MainUIName);
        } else {
            game->StepSeconds(1.5);
        }
        // Depends on the level alone: a finished puzzle still counts as offered, so the done mark
        // appears together with the coloured look and not in place of it.
        const bool offered = c.highest >= DailyController::DEFAULT_START_LEVEL;
        EXPECT_EQ(MainUI::isDailyEnable(), offered);
        EXPECT_EQ(Part("DailyBtn/Stone/Challenge").ActiveSelf(), offered);
        EXPECT_EQ(Part("DailyBtn/Stone/No_Challenge").ActiveSelf(), !offered);
        EXPECT_EQ(Part("DailyBtn/Stone/DaluPuzzle").ActiveSelf(), offered);
        EXPECT_EQ(Part("DailyBtn/Stone/FinishDalyPuzzle").ActiveSelf(), c.finished);
        ASSERT_EQ(Run("press MainUI.OnPressDailyHanlder\nwait 1\n"), 0) << out;
        if (c.message != nullptr) {
            EXPECT_EQ(game->Value("screens"), "MainUI PopUpCommonUI");
            EXPECT_EQ(TextAt("PopUpCommonUI/Panel/Des"),
                      LocalizedLanguage::Instance().GetLocalStr(c.message));
            // The refused press must leave the session on the regular level, as well as showing
            // the message.
            EXPECT_EQ(game->Value("level.daily"), "0");
        } else {
            EXPECT_EQ(game->Value("screens"), "PlayUI");
            EXPECT_EQ(game->Value("level.daily"), "1");
        }
    }
}

// Once, on a day with no gift due, a guide fades in over the screen and
// points at the daily button; dismissing it is remembered.
// A language switch on the shown screen can change the daily button's look
// (each language keeps its own progress); the new look still grows in and
// takes presses.
TEST_F(MainScreen, ALanguageSwitchOnTheShownScreenKeepsTheDailyButtonThere) {
    Player player;
    // Saved for English only, so the switch to German drops the player back below the level at
    // which the daily puzzle starts.
    player.highest = DailyController::DEFAULT_START_LEVEL;
    Boot(player);
    game->StepSeconds(1.5);
    ASSERT_TRUE(MainUI::isDailyEnable());
    // The main screen stays up below the popup during the whole switch, so the button has to
    // change its look without a new show.
    ASSERT_EQ(Run("press MainUI.OnPressLanguage\nwait 1\n"
                  "press PopUpMainLanguageUI.OnPressSetGermanyLanguageHandler\nwait 1\n"
                  "press PopUpMainLanguageUI.OnPressCloseBtnEvent\nwait 1\n"),
              0)
        << out;
    ASSERT_FALSE(MainUI::isDailyEnable()) << "German starts at its own level 1";
    EXPECT_TRUE(Part("DailyBtn/Stone/No_Challenge").ActiveSelf());
    // The grey look was not the one the entrance grew in. Full scale shows that it has been grown
    // in after the switch, and the press below shows that it can be used.
    EXPECT_EQ(Part("DailyBtn/Stone/No_Challenge").LocalScale().x, 1.0f);
    ASSERT_EQ(Run("press MainUI.OnPressDailyHanlder\nwait 1\n"), 0) << out;
    EXPECT_EQ(game->Value("screens"), "MainUI PopUpCommonUI");
    EXPECT_EQ(TextAt("PopUpCommonUI/Panel/Des"),
              LocalizedLanguage::Instance().GetLocalStr("MainUI_DailyPuzzle_No"));
}

TEST_F(MainScreen, TheDailyGuideFadesInOnceAndNeverOverAGift) {
    Player player;
    player.highest = DailyController::DEFAULT_START_LEVEL;
    player.guideSeen = false;
    // With a gift due the guide must not start, even though it has never been seen.
    player.giftDue = true;
    Boot(player);
    EXPECT_EQ(main->GuideState, MainUI::GuideNone);
    EXPECT_FALSE(main->GuideBG->ActiveSelf());

    // With the gift out of the way, the next show starts the guide. ShowAgain() ends 1.5 s after
    // that show, just as the fade begins.
    DailyLoginController::onFinishPop(0);
    ShowAgain(UIManager::MainUIName);
    EXPECT_EQ(main->GuideState, MainUI::GuideFadingIn);
    // The fade starts 1.5 s after the show, now: the dim background over
    // 0.3 s, then the title plate over 0.1 s.
    const auto* dim = main->GuideBG->GetComponent<engine::CanvasGroup>();
    // Allows for the fade starting up to about a frame early or late: 0.06 of its 0.3 s is 0.2 in
    // alpha.
    constexpr float kStep = 0.06f;
    EXPECT_NEAR(dim->Alpha(), 0.0f, kStep / 0.3f);
    game->StepSeconds(0.15);
    // After 0.15 of the 0.3 s the background is half faded in. The title plate waits for it to
    // finish, so it still has no size.
    EXPECT_NEAR(dim->Alpha(), 0.5f, kStep / 0.3f);
    EXPECT_FLOAT_EQ(main->GuideTitleBG->LocalScale().x, 0.0f);
    // 0.45 s into the fade both parts are done, as they take 0.3 + 0.1 s, yet the guide counts as
    // shown only some time after that.
    game->StepSeconds(0.3);
    EXPECT_FLOAT_EQ(dim->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(main->GuideTitleBG->LocalScale().x, 1.0f);
    EXPECT_EQ(main->GuideState, MainUI::GuideFadingIn);
    game->StepSeconds(0.6);
    EXPECT_EQ(main->GuideState, MainUI::GuideShown);
    EXPECT_EQ(main->GuideTitle->GetText(), LocalizedLanguage::Instance().GetLocalStr("daily_hint"));
    // The script has to fail here, because the play button cannot be pressed under the guide. Its
    // output is then cleared so that the expected failure does not appear in later messages.
    EXPECT_NE(Run("press MainUI.OnPressPlayHanlder\n"), 0) << "the guide covers the screen";
    out.clear();

    ASSERT_EQ(Run("press MainUI.OnPressGuideBtn\nwait 0.5\n"), 0) << out;
    EXPECT_EQ(main->GuideState, MainUI::GuideDone);
    // This saved value is what keeps the guide away on the next show, even though no gift is due
    // then either.
    EXPECT_EQ(game->Value("pref TutorialMainDaily"), "1");
    EXPECT_FALSE(main->GuideBG->ActiveSelf());
    ShowAgain(UIManager::MainUIName);
    EXPECT_EQ(main->GuideState, MainUI::GuideNone);
}

// The gift is asked for 0.5 s after the screen shows and comes 0.2 s later,
// also on the first day; leaving the screen first asks nothing.
TEST_F(MainScreen, ShowingAsksForTheDailyGiftHalfASecondLater) {
    Player player;
    player.giftDue = true;
    Boot(player);
    // Longer than the 0.5 + 0.2 s the gift needs, so it has come up from the first show alone.
    game->StepSeconds(1.0);
    ASSERT_TRUE(UIManager::instance->isPopupActive(UIManager::PopUpDailyRewardUIName));
    UIManager::instance->Hide(UIManager::PopUpDailyRewardUIName);
    game->StepSeconds(0.5);
    // Hiding and showing starts the delay again. At 0.6 s the gift has been asked for but is not
    // there yet; at 0.8 s it is.
    UIManager::instance->Hide(UIManager::MainUIName);
    UIManager::instance->Show(UIManager::MainUIName);
    game->StepSeconds(0.6);
    EXPECT_EQ(game->Value("screens"), "MainUI");
    game->StepSeconds(0.2);
    EXPECT_EQ(game->Value("screens"), "MainUI PopUpDailyRewardUI");

    UIManager::instance->Hide(UIManager::PopUpDailyRewardUIName);
    game->StepSeconds(0.5);
    UIManager::instance->Hide(UIManager::MainUIName);
    UIManager::instance->Show(UIManager::MainUIName);
    // Leaves at 0.3 s, before the gift is asked for at 0.5 s. The second that follows would be
    // long enough for the popup if the request were still pending.
    game->StepSeconds(0.3);
    UIManager::instance->Hide(UIManager::MainUIName);
    game->StepSeconds(1.0);
    EXPECT_FALSE(UIManager::instance->isPopupActive(UIManager::PopUpDailyRewardUIName));
}

TEST_F(MainScreen, TheOtherButtonsOpenTheirScreens) {
    struct Case {
        const char* press;
        const char* screens;
    };
    Boot({});
    game->StepSeconds(1.5);
    // Every case has to end on the main screen again, as the next press starts from there. The two
    // popups lie over the main screen, while the last button replaces it, so only that screen is
    // listed.
    for (const Case& c : {Case{"MainUI.OnPressMainSetting", "MainUI PopUpSettingUI"},
                          Case{"MainUI.OnPressLanguage", "MainUI PopUpMainLanguageUI"},
                          Case{"MainUI.OnPressTurnableBtnEvent", "TurnableUI"}}) {
        SCOPED_TRACE(c.press);
        ASSERT_EQ(Run(std::string("press ") + c.press + "\nwait 1\nexpect screens == " + c.screens +
                      "\nkey back\nwait 1.5\nexpect screens == MainUI\n"),
                  0)
            << out;
    }
}

TEST_F(MainScreen, LabelsOfTheMainScreenAndItsPopupsFollowTheInterfaceLanguage) {
    Player player;
    player.interfaceLanguage = "fr";
    Boot(player);
    game->StepSeconds(1.5);
    const LocalizedLanguage& strings = LocalizedLanguage::Instance();
    ASSERT_EQ(strings.Language(), "fr");
    // The text is a std::string and not a pointer, because some of the expected labels are put
    // together here, such as "7 " followed by the word for day.
    struct Case {
        const char* screen;
        const char* path;
        std::string text;
    };
    // The translated sentence has a place for the number of coins, which is filled in here as the
    // popup is expected to do it.
    const std::string freeCoins =
        engine::FormatText(strings.GetLocalStr("turn_on_notifications_hint"),
                           {std::to_string(CurrencyController::getCoinsByNotification())});
    for (const Case& c : {
             Case{"MainUI", "MainUI/PlayBtn/Stone/Text", strings.GetLocalStr("Common_Play")},
             Case{"MainUI", "MainUI/DailyBtn/Stone/No_Challenge/Text",
                  strings.GetLocalStr("MainUI_DailyPuzzle")},
             Case{"MainUI", "MainUI/LanguageBtn/Text", strings.GetLocalStr("Language_Title")},
             Case{"MainUI", "MainUI/Center/Title/Figure", strings.GetLocalStr("Common_GameTitle")},
             Case{"PopUpSettingUI", "PopUpSettingUI/Panel/Ribbon/Title",
                  strings.GetLocalStr("Setting_Title")},
             Case{"PopUpSettingUI", "PopUpSettingUI/Panel/MusicBtn/Text",
                  strings.GetLocalStr("Setting_Music")},
             Case{"PopUpSettingUI", "PopUpSettingUI/Panel/SoundBtn/Text",
                  strings.GetLocalStr("Setting_Sound")},
             Case{"PopUpSettingUI", "PopUpSettingUI/Panel/RateBtn/Text",
                  strings.GetLocalStr("Setting_Rate")},
             Case{"PopUpHelpUI", "PopUpHelpUI/Panel/Pages/FristPage/Text",
                  strings.GetLocalStr("Help_Page1")},
             Case{"PopUpFreeHintsUI", "PopUpFreeHintsUI/Panel/Ribbon/Title",
                  strings.GetLocalStr("FreeHints_Title")},
             Case{"PopUpFreeHintsUI", "PopUpFreeHintsUI/Panel/Body", freeCoins},
             Case{"PopUpFreeHintsUI", "PopUpFreeHintsUI/Panel/NoBtn/Text",
                  strings.GetLocalStr("FreeHints_No")},
             Case{"PopUpDailyRewardUI", "PopUpDailyRewardUI/Panel/Days/Day7/DayText",
                  "7 " + strings.GetLocalStr("dailyReward_Day")},
         }) {
        SCOPED_TRACE(c.path);
        // The main screen is up already; only the popups are opened for their check and closed
        // again, so they do not pile up.
        if (std::string(c.screen) != UIManager::MainUIName) {
            UIManager::instance->Show(c.screen);
            game->StepSeconds(1.0);
        }
        // An empty expected text would match an empty label and prove nothing about the
        // translation.
        ASSERT_FALSE(c.text.empty());
        EXPECT_EQ(TextAt(c.path), c.text);
        if (std::string(c.screen) != UIManager::MainUIName) {
            UIManager::instance->Hide(c.screen);
            game->StepSeconds(0.5);
        }
    }
    // Makes sure the number really got into the sentence; a text without a place for it would
    // otherwise match on both sides.
    EXPECT_NE(freeCoins.find("50"), std::string::npos);
    // Compared with the line kept by Boot(), as the start-up screen is gone by now. It shows that
    // the saved interface language was already used there.
    EXPECT_EQ(launcherLoading, strings.GetLocalStr("Luancher_Loading"));
}

}  // namespace
