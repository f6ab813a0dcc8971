// The shell's small popups in the real game: settings from the main screen
// and from play, the sound switch across a restart, the sliding message
// strip, the help pages the play screen chooses, the rating popup and the
// tutorial-finish panel that follows the lessons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/PlayUI.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/io/Prefs.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Audio.h"
#include "engine/ui/Text.h"
#include "puzzle/DailyLoginController.h"
#include "puzzle/GameLevelController.h"
#include "screens/UIManager.h"
#include "services/StoreUrl.h"
#include "shell/Luancher.h"
#include "shell/MainUI.h"
#include "shell/PopUpCommonUI.h"
#include "shell/PopUpHelpUI.h"
#include "shell/PopupStarsUI.h"
#include "shell/ScriptRunner.h"
#include "tests/support/GameDriver.h"

namespace {

// Opens the small popups in a running game and checks what is shown, stored and opened as a
// result. SetUp saves a returning player's state before Boot, so the tests begin on MainUI. Run
// drives the game by script and gathers the output, while Shown and TextAt look into the scene by
// path. Some tests call UIManager, PlayUI or the popup object directly to reach a state without
// playing up to it. Popups move with game time, so the waits between an action and its check are
// part of what is tested.
class SmallPopups : public ::testing::Test {
protected:
    // A returning player on level 5 with no gift due and the guide seen.
    void SetUp() override {
        game = std::make_unique<GameDriver>();
        GameDriver::SkipTutorial();
        // These values must be in place before Boot, because start-up picks the first screen from
        // them: with a highest level of 1 it would go to PlayUI instead of MainUI.
        GameLevelController::saveMaxLevel(5);
        GameLevelController::saveCurLevel(false, 5);
        engine::Prefs().SetInt(Luancher::PrefName_LaunchAlready, 1);
        engine::Prefs().SetInt(MainUI::PrefKey_TutorialMainDaily, 1);
        DailyLoginController::onFinishPop(0);
        game->Boot();
        ASSERT_TRUE(game->StepUntilStarted());
        ASSERT_TRUE(game->StepPastMainEntrance());
        // A fatal failure in SetUp keeps the test body from running, so no test starts from
        // another screen.
        ASSERT_EQ(game->Value("screens"), "MainUI");
    }

    // Output is added to what earlier calls left in out, so a failure message shows the whole
    // course of the test and not just the last script.
    int Run(const std::string& script) {
        const int status = game->RunScript(script);
        for (const std::string& line : game->Output()) {
            out += line + "\n";
        }
        return status;
    }

    // A path that finds nothing counts as not shown, so a false result covers an absent object as
    // well as a hidden one. An object under an inactive parent is not shown either.
    bool Shown(const std::string& path) const {
        const engine::Object* found = ScriptRunner::FindPath(game->Scene(), path);
        return found != nullptr && found->ActiveInHierarchy();
    }

    std::string TextAt(const std::string& path) const {
        const engine::Object* found = ScriptRunner::FindPath(game->Scene(), path);
        const auto* text = found != nullptr ? found->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<none>";
    }

    std::unique_ptr<GameDriver> game;
    std::string out;
};

TEST_F(SmallPopups, SettingsOfferRatingOnTheMainScreenAndWaysOutDuringPlay) {
    struct Case {
        bool fromPlay;
        const char* leave;
        const char* after;
    };
    // The rounds share one game, and each begins by pressing a button of MainUI.
    for (const Case& c : {Case{false, "press PopUpSettingUI.OnPressRate", "MainUI"},
                          Case{true, "press PopUpSettingUI.OnPressHome", "MainUI"},
                          Case{true, "press PopUpSettingUI.OnPressLevel", "LevelSelectUI"}}) {
        SCOPED_TRACE(c.leave);
        const std::string open = c.fromPlay ? "press MainUI.OnPressPlayHanlder\nwait 1\n"
                                              "press PlayUI.OnPressSettingUI\nwait 1\n"
                                            : "press MainUI.OnPressMainSetting\nwait 1\n";
        ASSERT_EQ(Run(open), 0) << out;
        EXPECT_EQ(Shown("PopUpSettingUI/Panel/RateBtn"), !c.fromPlay);
        EXPECT_EQ(Shown("PopUpSettingUI/Panel/HomeBtn"), c.fromPlay);
        EXPECT_EQ(Shown("PopUpSettingUI/Panel/LevelBtn"), c.fromPlay);
        // The opener is shared and keeps its list, so the test compares the growth during this
        // round and not the total.
        const std::size_t opened = engine::platform::UrlOpener::Get().Opened().size();
        ASSERT_EQ(Run(std::string(c.leave) + "\nwait 1.5\n"), 0) << out;
        EXPECT_EQ(game->Value("screens"), c.after);
        // Rating opens one address, while leaving for the main screen or the level list opens
        // none.
        EXPECT_EQ(engine::platform::UrlOpener::Get().Opened().size(),
                  opened + (c.fromPlay ? 0 : 1));
        if (!c.fromPlay) {
            EXPECT_EQ(engine::platform::UrlOpener::Get().Opened().back(), StoreUrl::Get());
        }
        // The round that ends on LevelSelectUI is led back by hand, since a following round would
        // find no MainUI button to press. The std::string makes this a comparison of characters
        // and not of pointers.
        if (std::string(c.after) != UIManager::MainUIName) {
            UIManager::instance->Hide(c.after);
            UIManager::instance->Show(UIManager::MainUIName);
            game->StepSeconds(1.5);
        }
    }
}

TEST_F(SmallPopups, SoundAndMusicSwitchedOffStayOffAfterARestart) {
    ASSERT_EQ(Run("press MainUI.OnPressMainSetting\nwait 1\n"
                  "press PopUpSettingUI.OnPressSound\nwait 0.2\n"
                  "press PopUpSettingUI.OnPressMusic\nwait 0.2\n"),
              0)
        << out;
    EXPECT_TRUE(engine::Audio::Get().SoundMuted());
    EXPECT_TRUE(engine::Audio::Get().MusicMuted());
    EXPECT_TRUE(Shown("PopUpSettingUI/Panel/SoundBtn/Sound_DisabledIcon"));
    EXPECT_TRUE(Shown("PopUpSettingUI/Panel/MusicBtn/Music_DisabledIcon"));
    // The switch is stored as soon as it is pressed, before any restart.
    EXPECT_EQ(game->Value("secure sound_enabled"), "0");

    game->Restart();
    ASSERT_TRUE(game->StepUntilStarted());
    ASSERT_TRUE(game->StepPastMainEntrance());
    EXPECT_TRUE(engine::Audio::Get().SoundMuted());
    EXPECT_TRUE(engine::Audio::Get().MusicMuted());
    // Sounds recorded earlier are cleared, so the empty list below speaks for the button press and
    // the opening popup alone.
    engine::Audio::Get().ClearPlayedSounds();
    ASSERT_EQ(Run("press MainUI.OnPressMainSetting\nwait 1\n"), 0) << out;
    EXPECT_TRUE(engine::Audio::Get().PlayedSounds().empty());
    EXPECT_TRUE(Shown("PopUpSettingUI/Panel/SoundBtn/Sound_DisabledIcon"));

    // The same handler switches both ways: the press before the restart muted the sound and this
    // one brings it back.
    ASSERT_EQ(Run("press PopUpSettingUI.OnPressSound\nwait 0.2\n"), 0) << out;
    EXPECT_FALSE(engine::Audio::Get().SoundMuted());
    EXPECT_FALSE(Shown("PopUpSettingUI/Panel/SoundBtn/Sound_DisabledIcon"));
}

// One message at a time: a second one while the first is on its way is
// dropped; one asked for 4.6 s after the first started is shown.
TEST_F(SmallPopups, TheMessageStripShowsOneMessageAtATime) {
    auto* strip = UIManager::instance->Get<PopUpCommonUI>(UIManager::PopUpCommonUIName);
    ASSERT_NE(strip, nullptr);
    // The strip's height at rest; shown messages are measured as a drop from here.
    const float rest = strip->StartPoint.y;
    strip->Init("first");
    game->StepSeconds(0.7);
    EXPECT_FLOAT_EQ(strip->Currobj->LocalPosition().y, rest - PopUpCommonUI::kDrop);
    strip->Init("second");
    EXPECT_EQ(TextAt("PopUpCommonUI/Panel/Des"), "first");
    // Now 0.7 + 3.2 = 3.9 s after the first message. The strip is back at its resting height but
    // still refuses a new text, so its position alone does not tell whether it is free.
    game->StepSeconds(3.2);
    strip->Init("third");
    EXPECT_EQ(TextAt("PopUpCommonUI/Panel/Des"), "first");
    EXPECT_FLOAT_EQ(strip->Currobj->LocalPosition().y, rest);
    // At 3.9 + 0.7 = 4.6 s the strip has left the list of screens, and the next Init is accepted
    // and puts it on top again at once.
    game->StepSeconds(0.7);
    EXPECT_EQ(game->Value("screens"), "MainUI");
    strip->Init("fourth");
    EXPECT_EQ(TextAt("PopUpCommonUI/Panel/Des"), "fourth");
    EXPECT_EQ(game->Value("screens"), "MainUI PopUpCommonUI");
}

// After level 1 the play screen opens the help on its first page, after
// level 2 on its third; the first two pages slide to each other.
TEST_F(SmallPopups, ThePlayScreenChoosesTheHelpPage) {
    ASSERT_EQ(Run("press MainUI.OnPressPlayHanlder\nwait 1\n"), 0) << out;
    // The number is the level to be played next, so 2 stands for level 1 just passed and 3 for
    // level 2.
    for (const int current : {2, 3}) {
        SCOPED_TRACE(current);
        // Both values are saved before the call below, and they are all that differs between the
        // rounds, so the page follows from them.
        GameLevelController::saveCurLevel(false, current);
        GameLevelController::saveMaxLevel(current);
        PlayUI::instance->FreeHintsAndStarsUIShow();
        game->StepSeconds(0.8);
        EXPECT_EQ(game->Value("screens"), "PlayUI PopUpHelpUI");
        EXPECT_EQ(Shown("PopUpHelpUI/Panel/Pages/FristPage"), current == 2);
        EXPECT_FALSE(Shown("PopUpHelpUI/Panel/Pages/SecondPage"));
        EXPECT_EQ(Shown("PopUpHelpUI/Panel/Pages/ThirdPage"), current == 3);
        if (current == 2) {
            ASSERT_EQ(Run("press PopUpHelpUI.OnNextPage\nwait 0.4\n"), 0) << out;
            EXPECT_FALSE(Shown("PopUpHelpUI/Panel/Pages/FristPage"));
            EXPECT_TRUE(Shown("PopUpHelpUI/Panel/Pages/SecondPage"));
            // The wait of 0.4 s has to cover the whole slide, as the page must rest at x = 0 and
            // not merely be visible.
            EXPECT_FLOAT_EQ(
                ScriptRunner::FindPath(game->Scene(), "PopUpHelpUI/Panel/Pages/SecondPage")
                    ->LocalPosition()
                    .x,
                0.0f);
            ASSERT_EQ(Run("press PopUpHelpUI.OnPreviousPage\nwait 0.4\n"), 0) << out;
            EXPECT_TRUE(Shown("PopUpHelpUI/Panel/Pages/FristPage"));
            EXPECT_FALSE(Shown("PopUpHelpUI/Panel/Pages/SecondPage"));
        }
        // Closing the help starts the saved level and leaves PlayUI alone on screen, which the
        // next round needs.
        ASSERT_EQ(Run("press PopUpHelpUI.OnPlay\nwait 1\n"), 0) << out;
        EXPECT_EQ(game->Value("screens"), "PlayUI");
        EXPECT_EQ(game->Value("level.number"), std::to_string(current));
    }
}

// The panel that closes the lessons comes once, as the first level after them starts.
TEST_F(SmallPopups, TheTutorialFinishPanelFollowsTheLessonsOnce) {
    ASSERT_EQ(Run("press MainUI.OnPressPlayHanlder\nwait 1\n"), 0) << out;
    // Both rounds save the same level 4 and make the same call, so only the earlier showing can
    // account for the different result.
    for (const bool expected : {true, false}) {
        GameLevelController::saveCurLevel(false, 4);
        GameLevelController::saveMaxLevel(4);
        PlayUI::instance->FreeHintsAndStarsUIShow();
        game->StepSeconds(1.0);
        EXPECT_EQ(Shown("PlayUI/TutorialFinish"), expected);
        if (expected) {
            // The panel is closed here, otherwise it could still be up when the second round
            // expects it hidden.
            ASSERT_EQ(Run("press PlayUI.HideTutorialFinishUI\nwait 0.5\n"), 0) << out;
            EXPECT_FALSE(Shown("PlayUI/TutorialFinish"));
        }
    }
}

TEST_F(SmallPopups, RatingWithAllStarsGoesToTheStoreAndFewerAsksForFeedback) {
    auto* stars = UIManager::instance->Get<PopupStarsUI>(UIManager::StarsUIName);
    ASSERT_NE(stars, nullptr);
    // Reads the height anew at each call, because the background is resized while the popup is
    // open.
    const auto height = [&] { return stars->BG->GetRectTransform()->sizeDelta.y; };
    UIManager::instance->Show(UIManager::StarsUIName);
    game->StepSeconds(0.8);
    EXPECT_TRUE(Shown("PopupStarsUI/Panel/Hand"));
    EXPECT_FALSE(Shown("PopupStarsUI/Panel/Input"));
    EXPECT_FLOAT_EQ(height(), PopupStarsUI::DefasultBgHeight);

    // Choosing Star2 leaves Star3 dark, takes the hand away and makes room for the feedback input
    // by changing the background height.
    ASSERT_TRUE(game->Tap("PopupStarsUI/Panel/Stars/Star2"));
    game->StepSeconds(0.2);
    EXPECT_FALSE(Shown("PopupStarsUI/Panel/Hand"));
    EXPECT_TRUE(Shown("PopupStarsUI/Panel/Stars/Star2/Lit"));
    EXPECT_FALSE(Shown("PopupStarsUI/Panel/Stars/Star3/Lit"));
    EXPECT_TRUE(Shown("PopupStarsUI/Panel/Input"));
    EXPECT_FLOAT_EQ(height(), PopupStarsUI::ChangeBGHeight);

    const std::size_t opened = engine::platform::UrlOpener::Get().Opened().size();
    // A lower choice is not final: Star4 can still be tapped with the input open, and then opens
    // the store and closes the popup.
    ASSERT_TRUE(game->Tap("PopupStarsUI/Panel/Stars/Star4"));
    game->StepSeconds(0.5);
    EXPECT_EQ(engine::platform::UrlOpener::Get().Opened().size(), opened + 1);
    EXPECT_FALSE(UIManager::instance->isPopupActive(UIManager::StarsUIName));
    // The popup object outlives its closing, and its height is back to the default for the next
    // showing.
    EXPECT_FLOAT_EQ(height(), PopupStarsUI::DefasultBgHeight);
    EXPECT_EQ(game->Value("screens"), "MainUI");
}

TEST(UrlOpener, OnlyPlainWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    // A separate opener with its own list, so nothing opened through the shared one is counted.
    engine::platform::UrlOpener opener;
    // Both http and https pass. Refused are another scheme, a leading dash, a space or line break
    // inside the address, a scheme with nothing after it, and an empty string.
    for (const Case& c : {Case{"https://apps.example/wordgame?id=1", true},
                          Case{"http://example.org/", true}, Case{"ftp://example.org/", false},
                          Case{"-oProxyCommand=x", false}, Case{"https://a b", false},
                          Case{"https://a\nb", false}, Case{"https://", false}, Case{"", false}}) {
        SCOPED_TRACE(c.url);
        const std::size_t before = opener.Opened().size();
        EXPECT_EQ(opener.Open(c.url), c.opened);
        // The return value and the list have to agree: a refused address leaves no entry.
        EXPECT_EQ(opener.Opened().size(), before + (c.opened ? 1 : 0));
    }
}

}  // namespace
