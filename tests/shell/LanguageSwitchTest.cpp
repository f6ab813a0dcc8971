// The language popup in the real game: the current language's button does
// nothing at all; another language switches the interface texts, the level
// library and the main screen, and the next level comes in that language.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/io/Threads.h"
#include "engine/io/Utf8.h"
#include "engine/ui/Audio.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/DictionaryManager.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "screens/UIManager.h"
#include "shell/Luancher.h"
#include "shell/PopUpMainLanguageUI.h"
#include "tests/support/GameDriver.h"

namespace {

class LanguageSwitch : public ::testing::Test {
protected:
    // Saves an English player with a frontier of 2, boots to the main screen and opens the
    // language popup directly through the UI manager, without pressing the button for it.
    void SetUp() override {
        game = std::make_unique<GameDriver>();
        engine::Prefs().SetString(LocalizedLanguage::kInitLanguageKey, "en");
        engine::Prefs().SetInt(Luancher::PrefName_LaunchAlready, 1);
        GameLevelController::saveMaxLevel(2);
        GameDriver::SkipTutorial();
        game->Boot();
        ASSERT_TRUE(game->StepUntilStarted());
        ASSERT_TRUE(game->StepPastMainEntrance());
        UIManager::instance->Show(UIManager::PopupMainLanguageUIName);
        game->StepSeconds(1.0);
        // Comes last, so sounds from the boot and the opening popup are not counted; the tests
        // compare the list of played sounds exactly.
        engine::Audio::Get().ClearPlayedSounds();
    }

    // Looks for the screen, then the path under it, then the text on that object. If one of the
    // three is missing, a message naming the path comes back instead, so the comparison fails
    // readably rather than crashing.
    std::string TextAt(const std::string& screen, const std::string& path) const {
        engine::Object* root = game->Canvas().FindDescendant(screen);
        engine::Object* object = root != nullptr ? root->Find(path) : nullptr;
        const auto* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<no text at " + path + ">";
    }

    static PopUpMainLanguageUI& Popup() {
        return *UIManager::instance->Get<PopUpMainLanguageUI>(UIManager::PopupMainLanguageUIName);
    }

    // A set in upper case, so neither the order of the words nor their letter case matters when it
    // is compared with the board or another level.
    static std::set<std::string> Answers(const GameLevel& level) {
        std::set<std::string> out;
        for (const WordStruct& word : level.words) {
            out.insert(engine::utf8::ToUpper(word.word));
        }
        return out;
    }

    // Reads the answers from the printed board: after the 5 characters of "line ", the word runs
    // up to the next space. A line starting "line Haus " gives "HAUS"; lines that start otherwise
    // are skipped.
    std::set<std::string> BoardAnswers() const {
        std::set<std::string> out;
        for (const std::string& line : game->Print("board")) {
            if (line.rfind("line ", 0) == 0) {
                const std::string rest = line.substr(5);
                out.insert(engine::utf8::ToUpper(rest.substr(0, rest.find(' '))));
            }
        }
        return out;
    }

    std::unique_ptr<GameDriver> game;
};

TEST_F(LanguageSwitch, TheCurrentLanguagesButtonDoesNothing) {
    // Taken before the press, so that tables replaced by a reload would compare unequal
    // afterwards.
    const auto tables = DictionaryManager::Instance().Tables();
    ASSERT_EQ(game->RunScript("press PopUpMainLanguageUI.OnPressSetUSALanguageHandler\nwait 0.5\n"
                              "expect pref Languages == English\n"),
              0)
        << game->Output().back();
    EXPECT_TRUE(engine::Audio::Get().PlayedSounds().empty()) << "a click sound was played";
    EXPECT_EQ(DictionaryManager::Instance().Tables(), tables) << "the library was reloaded";
    EXPECT_EQ(LocalizedLanguage::Instance().Language(), "en");
    EXPECT_EQ(Popup().index, 0);
    EXPECT_TRUE(Popup().SelectIcon[0]->ActiveSelf());
}

TEST_F(LanguageSwitch, GermanSwitchesTextsLibraryAndMainScreenAndTheNextLevelIsGerman) {
    ASSERT_EQ(game->RunScript("press PopUpMainLanguageUI.OnPressSetGermanyLanguageHandler\nwait 1\n"
                              "expect pref Languages == German\n"),
              0)
        << game->Output().back();
    // The new library is built on worker threads. Without this wait, the checks on the level
    // tables could still meet the English ones.
    engine::WaitForWorkerThreads();
    // Exactly one click, in contrast to the current language's button, which plays nothing.
    EXPECT_EQ(engine::Audio::Get().PlayedSounds(), (std::vector<std::string>{"Button"}));
    const LocalizedLanguage& strings = LocalizedLanguage::Instance();
    EXPECT_EQ(strings.Language(), "de");
    EXPECT_EQ(JsonManager::GetLanguageIndex(), 33);
    EXPECT_EQ(TextAt("PopUpMainLanguageUI", "Panel/Ribbon/Title"), "Sprache");
    EXPECT_EQ(TextAt("MainUI", "PlayBtn/Stone/Text"), "Spielen");
    EXPECT_EQ(TextAt("MainUI", "Center/LanguageText"), "De");
    EXPECT_EQ(Popup().index, 1);
    EXPECT_EQ(Popup().language, "De");
    // The icons work as a choice of one: German's at index 1 is on and the rest are off, including
    // the English one that was on before.
    for (std::size_t i = 0; i < Popup().SelectIcon.size(); ++i) {
        EXPECT_EQ(Popup().SelectIcon[i]->ActiveSelf(), i == 1) << i;
    }
    EXPECT_TRUE(Popup().IsShowing()) << "the popup stays open";

    const auto& german = JsonManager::Instance().ShippedLevels("German");
    const auto& english = JsonManager::Instance().ShippedLevels("English");
    ASSERT_TRUE(german && english && !german->empty() && !english->empty());
    // Levels are numbered from 1, so level 1 of the library corresponds to the front of the
    // shipped list.
    const auto level = DictionaryManager::Instance().LoadData(1);
    ASSERT_TRUE(level);
    EXPECT_EQ(Answers(*level), Answers(german->front()));
    // If both languages began with the same answers, the match above would not prove that the
    // library had switched.
    ASSERT_NE(Answers(german->front()), Answers(english->front()));

    // The level number is 1 although SetUp() saved a frontier of 2: that was the English progress,
    // and German has its own.
    ASSERT_EQ(
        game->RunScript("press PopUpMainLanguageUI.OnPressCloseBtnEvent\nwait 1\n"
                        "press MainUI.OnPressPlayHanlder\nwait 3\nexpect level.number == 1\n"),
        0)
        << game->Output().back();
    EXPECT_EQ(BoardAnswers(), Answers(german->front()));
}

}  // namespace
