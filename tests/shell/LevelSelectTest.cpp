// The level select in the real game: which stage it opens on, what its pages
// and buttons show, how drags and arrows move the strip, that a level button
// plays its level, and that the strip is remembered until the language
// changes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/io/Threads.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "puzzle/DictionaryManager.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "puzzle/LevelText.h"
#include "screens/UIManager.h"
#include "shell/Item.h"
#include "shell/LevelItems.h"
#include "shell/LevelSelectUI.h"
#include "shell/Luancher.h"
#include "shell/ScrollRectCenter.h"
#include "tests/support/GameDriver.h"

namespace {

// The width of a page and the distance between two of them. The page of stage s lies at (s - 1) *
// 633 in the strip, and the strip's content stands at minus that when the stage is in view.
constexpr float kPage = 633.0f;

class LevelSelect : public ::testing::Test {
protected:
    // A returning player whose frontier is `frontier`.
    void Boot(int frontier) {
        game = std::make_unique<GameDriver>();
        engine::Prefs().SetInt(Luancher::PrefName_LaunchAlready, 1);
        GameLevelController::saveMaxLevel(frontier);
        GameLevelController::saveCurLevel(false, frontier);
        GameDriver::SkipTutorial();
        game->Boot();
        ASSERT_TRUE(game->StepUntilStarted());
        game->StepSeconds(0.5);
        // The tests reach as far as the end of stage 12. With fewer stages LastOf() would answer 0
        // there, and the frontiers built from it would be wrong.
        ASSERT_GE(Stages(), 12u) << "the generated level sets are missing: run scripts/content.sh";
    }

    // Hides the main screen only; a test coming from the play screen has to hide that itself. A
    // frontier the strip should open on has to be saved before this call.
    void Open() {
        UIManager::instance->Hide(UIManager::MainUIName);
        UIManager::instance->Show(UIManager::LevelSelectUIUIIName);
        game->StepSeconds(0.5);
    }

    static LevelSelectUI& Screen() {
        return *UIManager::instance->Get<LevelSelectUI>(UIManager::LevelSelectUIUIIName);
    }
    // Counts the stages of the library loaded now, so the answer changes with the language.
    static std::size_t Stages() {
        return DictionaryManager::Instance().Tables()->stageLevelDic.size();
    }
    // The last level of stage s (0 for none).
    static int LastOf(int s) {
        // The table maps a stage to its last level, numbered through the whole library, so stage s
        // begins at LastOf(s - 1) + 1. Answering 0 for stage 0 makes that hold for stage 1 as
        // well. The tables have to be loaded first.
        const auto& stages = DictionaryManager::Instance().Tables()->stageLevelDic;
        const auto it = stages.find(s);
        return it != stages.end() ? it->second : 0;
    }
    // A switched-off page can still carry a stage number, hence the check for active; null if no
    // active page stands for the stage. Pages are recycled, so look the page up again after each
    // drag instead of keeping the pointer.
    static LevelItems* PageOf(int stage) {
        for (LevelItems* page : Screen().ListScript) {
            if (page->Big_level == stage && page->GetObject().ActiveSelf()) {
                return page;
            }
        }
        return nullptr;
    }
    // The stage in view: the page under the viewport's left edge.
    static int StageInView() {
        // With the content at -1266 this gives 1266 / 633 + 1 = stage 3. Rounding absorbs the
        // small remainder a snap may leave.
        return static_cast<int>(std::lround(-Screen().ContentX() / kPage)) + 1;
    }
    // The stages in the order of the page objects, with switched-off pages included, unlike
    // PageOf().
    static std::vector<int> PageStages() {
        std::vector<int> out;
        for (const LevelItems* page : Screen().ListScript) {
            out.push_back(page->Big_level);
        }
        return out;
    }
    int Run(const std::string& script) { return game->RunScript(script); }

    std::unique_ptr<GameDriver> game;
};

TEST(LevelItemsTest, ProgressLineAndGridHeight) {
    struct Case {
        int frontier, count, total;
        const char* text;
    };
    // The total is the number of the stage's last level, so 12 levels ending at 24 begin at 13.
    // Frontier 20 has passed 13 to 19, which is 7. A frontier before the stage gives 0, and one at
    // its last level or beyond shows the full count.
    for (const Case& c :
         {Case{20, 12, 24, "7/12"}, Case{24, 12, 24, "12/12"}, Case{30, 12, 24, "12/12"},
          Case{9, 12, 24, "0/12"}, Case{13, 12, 24, "0/12"}, Case{1, 10, 10, "0/10"}}) {
        SCOPED_TRACE(std::to_string(c.frontier));
        EXPECT_EQ(LevelItems::ProgressText(c.frontier, c.count, c.total), c.text);
    }
    // The height grows in steps and not with each level: 10 and 12 levels need the same.
    EXPECT_FLOAT_EQ(LevelItems::GridHeight(10), 629.0f);
    EXPECT_FLOAT_EQ(LevelItems::GridHeight(12), 629.0f);
    EXPECT_FLOAT_EQ(LevelItems::GridHeight(20), 1127.0f);
}

TEST_F(LevelSelect, AFreshPlayerSeesStageOneWithOnlyLevelOneOpen) {
    Boot(1);
    Open();
    EXPECT_FLOAT_EQ(Screen().ContentX(), 0.0f);
    EXPECT_EQ(PageStages(), (std::vector<int>{1, 2, 3}));
    LevelItems* page = PageOf(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Des1->GetText(), "Stage 1");
    // A test of the beginning only, since the number after it depends on the level set.
    EXPECT_EQ(page->Des2->GetText().rfind("Words of up to ", 0), 0u) << page->Des2->GetText();
    EXPECT_EQ(page->Progress->GetText(), std::to_string(0) + "/" + std::to_string(page->level));
    // The height below and the ten items of the loop both rest on this count.
    ASSERT_EQ(page->level, 10);
    EXPECT_FLOAT_EQ(page->ParentTF->GetRectTransform()->sizeDelta.y, 629.0f);
    EXPECT_EQ(page->ItemList[0]->CurrentLook(), Item::Current);
    for (std::size_t i = 1; i < 10; ++i) {
        EXPECT_EQ(page->ItemList[i]->CurrentLook(), Item::Locked) << i;
    }
    EXPECT_FALSE(Screen().LastPage->GetObject().ActiveSelf());
    EXPECT_TRUE(Screen().NextPage->GetObject().ActiveSelf());

    // A locked level does not start; the current one does.
    game->Tap(page->ItemList[3]->GetObject());
    game->StepSeconds(0.5);
    EXPECT_TRUE(Screen().GetObject().ActiveSelf());
    game->Tap(page->ItemList[0]->GetObject());
    game->StepSeconds(1.0);
    EXPECT_EQ(game->Value("level.current"), "1");
    EXPECT_FALSE(Screen().GetObject().ActiveSelf());
    EXPECT_EQ(game->Value("screens"), "PlayUI");
}

TEST_F(LevelSelect, TheFrontiersStageOpensWithTheTwoAfterItAndItsProgress) {
    // The boot comes first because LastOf() needs the loaded tables; the frontier that matters is
    // saved after it, before the screen opens.
    Boot(1);
    // The third level of stage 5. Two levels of the stage are passed, which gives the progress
    // "2/", two passed items, the current one at index 2 and locked ones from there on.
    const int frontier = LastOf(4) + 3;
    GameLevelController::saveMaxLevel(frontier);
    Open();
    // Stage 5 is four pages along, at -2532.
    EXPECT_FLOAT_EQ(Screen().ContentX(), -4 * kPage);
    EXPECT_EQ(PageStages(), (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(Screen().LastPage->GetObject().ActiveSelf());
    LevelItems* page = PageOf(5);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Progress->GetText(), "2/" + std::to_string(page->level));
    EXPECT_EQ(page->ItemList[1]->CurrentLook(), Item::Passed);
    EXPECT_EQ(page->ItemList[2]->CurrentLook(), Item::Current);
    EXPECT_EQ(page->ItemList[3]->CurrentLook(), Item::Locked);
    EXPECT_EQ(PageOf(6)->Progress->GetText(), "0/" + std::to_string(PageOf(6)->level));
}

// A quarter page back to where it was, three quarters on to the next; the
// pages recycle so that the stage in view always has its page.
TEST_F(LevelSelect, DragsSnapToTheNearestPageAndThePagesFollow) {
    Boot(1);
    Open();
    // The finger moves 158 of the 633 units of a page, so the nearest page is still the first one.
    ASSERT_EQ(Run("drag 600,700 442,700 0.3\nwait 2\n"), 0);
    EXPECT_NEAR(Screen().ContentX(), 0.0f, 0.05f);
    // One malformed drag for each rule: a missing coordinate, no duration, a negative duration, an
    // argument too many and a wrong separator. Each has to end the script with status 1 and the
    // usage message as its last line of output.
    for (const char* bad : {"drag 600,700 442 0.3", "drag 600,700 442,700", "drag 1,2 3,4 -1",
                            "drag 1,2 3,4 0.3 5", "drag 1;2 3,4 0.3"}) {
        EXPECT_EQ(Run(std::string(bad) + "\n"), 1) << bad;
        EXPECT_NE(game->Output().back().find("drag needs FROM_X,FROM_Y TO_X,TO_Y SECONDS"),
                  std::string::npos)
            << game->Output().back();
    }
    // 475 of 633 units, three quarters of a page, so the strip goes on to stage 2.
    ASSERT_EQ(Run("drag 600,700 125,700 0.3\nwait 2\n"), 0);
    EXPECT_NEAR(Screen().ContentX(), -kPage, 0.05f);
    EXPECT_TRUE(Screen().LastPage->GetObject().ActiveSelf());
    // Four more turns from stage 2 end at stage 6, further than the three page objects reach
    // without being used again.
    for (int turn = 0; turn < 4; ++turn) {
        ASSERT_EQ(Run("drag 600,700 125,700 0.3\nwait 2\n"), 0);
    }
    EXPECT_EQ(StageInView(), 6);
    ASSERT_NE(PageOf(6), nullptr);
    // Being numbered 6 is not enough: the reused page also has to be moved to its stage's place, 5
    // * 633 along the strip.
    EXPECT_FLOAT_EQ(PageOf(6)->GetObject().AnchoredPosition().x, 5 * kPage);
    // The same distance to the right turns one page back, so pages have to be reused in this
    // direction too.
    ASSERT_EQ(Run("drag 120,700 595,700 0.3\nwait 2\n"), 0);
    EXPECT_EQ(StageInView(), 5);
    EXPECT_FLOAT_EQ(Screen().ContentX(), -4 * kPage);
    ASSERT_NE(PageOf(5), nullptr);
    EXPECT_FLOAT_EQ(PageOf(5)->GetObject().AnchoredPosition().x, 4 * kPage);
    ASSERT_EQ(Run("drag 120,700 595,700 0.3\nwait 2\n"), 0);
    EXPECT_EQ(StageInView(), 4);
    ASSERT_NE(PageOf(4), nullptr);
    EXPECT_FLOAT_EQ(PageOf(4)->GetObject().AnchoredPosition().x, 3 * kPage);

    // A tap on a level button after all that still plays it (a passed one here).
    GameLevelController::saveMaxLevel(LastOf(6));
    UIManager::instance->Show(UIManager::LevelSelectUIUIIName);
    game->StepSeconds(0.5);
    ASSERT_EQ(StageInView(), 6);
    ASSERT_EQ(PageOf(6)->ItemList[4]->CurrentLook(), Item::Passed);
    game->Tap(PageOf(6)->ItemList[4]->GetObject());
    game->StepSeconds(1.0);
    // Item 4 counts from 0, so it is the fifth level of stage 6, five past the end of stage 5.
    EXPECT_EQ(game->Value("level.current"), std::to_string(LastOf(5) + 5));
    EXPECT_EQ(game->Value("screens"), "PlayUI");
}

TEST_F(LevelSelect, TheStripIsRememberedUntilTheLanguageChanges) {
    Boot(1);
    // The first level of stage 11, so the strip opens there.
    GameLevelController::saveMaxLevel(LastOf(10) + 1);
    Open();
    ASSERT_EQ(StageInView(), 11);
    // Two presses of the back arrow, each followed by time for the strip to settle, lead from
    // stage 11 to stage 9.
    const std::string arrows =
        "press LevelSelectUI.OnPressLastPage\nwait 0.5\npress LevelSelectUI.OnPressLastPage\n"
        "wait 0.5\n";
    ASSERT_EQ(Run(arrows), 0) << game->Output().back();
    ASSERT_EQ(StageInView(), 9);
    ASSERT_NE(PageOf(9), nullptr);
    game->Tap(PageOf(9)->ItemList[0]->GetObject());
    game->StepSeconds(1.0);
    ASSERT_EQ(game->Value("level.current"), std::to_string(LastOf(8) + 1));

    // The frontier moves on; the screen still opens where the player left it.
    GameLevelController::saveMaxLevel(LastOf(12) + 1);
    UIManager::instance->Hide(UIManager::PlayUIName);
    Open();
    EXPECT_EQ(StageInView(), 9);
    EXPECT_NE(PageOf(9), nullptr);

    UIManager::instance->Hide(UIManager::LevelSelectUIUIIName);
    game->StepSeconds(0.5);
    // The order matters: the language is saved, the change runs as a routine over stepped frames,
    // and the worker threads are waited for. Only then does LastOf() answer from the German
    // tables.
    engine::Prefs().SetString(DictionaryManager::PrefKeyLan, DictionaryManager::PrefValueGerman);
    game->Canvas().StartRoutine(DictionaryManager::Instance().ChangeDictionary("German"));
    game->StepSeconds(0.5);
    engine::WaitForWorkerThreads();
    // Saved after the switch, as progress is kept for each language. The first level of German
    // stage 3 is the frontier, and the strip opens on it instead of the remembered stage 9.
    GameLevelController::saveMaxLevel(LastOf(2) + 1);
    Open();
    EXPECT_EQ(StageInView(), 3);
    EXPECT_EQ(PageStages(), (std::vector<int>{3, 4, 5}));
}

TEST_F(LevelSelect, OnTheLastStageEveryPageIsARealStageAndNoNextArrow) {
    Boot(1);
    const int last = static_cast<int>(Stages());
    // The very last level as the frontier counts as a full stage, which is why the progress
    // checked at the end reads as complete.
    GameLevelController::saveMaxLevel(LastOf(last));
    Open();
    EXPECT_EQ(StageInView(), last);
    // There are no stages after the last to fill the other two pages, so the window of three moves
    // back to end on it.
    EXPECT_EQ(PageStages(), (std::vector<int>{last - 2, last - 1, last}));
    EXPECT_FALSE(Screen().NextPage->GetObject().ActiveSelf());
    // Dragging on past the end comes back to the last stage.
    ASSERT_EQ(Run("drag 600,700 125,700 0.3\nwait 2\n"), 0);
    EXPECT_EQ(StageInView(), last);
    EXPECT_FALSE(Screen().NextPage->GetObject().ActiveSelf());
    const std::string count = std::to_string(PageOf(last)->level);
    EXPECT_EQ(PageOf(last)->Progress->GetText(), count + "/" + count);
}

// A library of two stages: the third page object stands for nothing and
// stays off, whatever the player drags.
TEST_F(LevelSelect, WithTwoStagesTheThirdPageStaysOff) {
    Boot(1);
    const auto& english = JsonManager::Instance().ShippedLevels("English");
    ASSERT_TRUE(english && english->size() >= 15);
    // Fifteen shipped levels are copied and regrouped, 1 to 10 as stage 1 and 11 to 15 as stage 2.
    // They are cloned because the shipped list itself must stay as it is.
    std::vector<GameLevel> levels;
    for (int n = 1; n <= 15; ++n) {
        GameLevel level = (*english)[static_cast<std::size_t>(n - 1)].Clone();
        level.stage = n <= 10 ? 1 : 2;
        levels.push_back(std::move(level));
    }
    // The levels go in as text, as a library is built from. The build runs on worker threads, so
    // it has to be waited for before the stages are counted.
    DictionaryManager::Instance().ConstructDicDataAsync(LevelText::Write(levels));
    engine::WaitForWorkerThreads();
    ASSERT_EQ(Stages(), 2u);
    // The second level of stage 2: one of its five levels is passed, hence "1/5".
    GameLevelController::saveMaxLevel(12);
    Open();
    EXPECT_EQ(StageInView(), 2);
    EXPECT_EQ(PageOf(2)->Progress->GetText(), "1/5");
    EXPECT_EQ(PageOf(3), nullptr);
    EXPECT_FALSE(Screen().ListScript[2]->GetObject().ActiveSelf());
    EXPECT_FALSE(Screen().NextPage->GetObject().ActiveSelf());
    ASSERT_EQ(Run("drag 600,700 125,700 0.3\nwait 2\n"), 0);
    EXPECT_EQ(StageInView(), 2);
    // The first drag goes back to stage 1; the second pulls past the beginning of the strip and
    // has to come back to the same stage.
    ASSERT_EQ(Run("drag 120,700 595,700 0.3\nwait 2\ndrag 120,700 595,700 0.3\nwait 2\n"), 0);
    EXPECT_EQ(StageInView(), 1);
    EXPECT_FALSE(Screen().LastPage->GetObject().ActiveSelf());
    EXPECT_NE(PageOf(1), nullptr);
    EXPECT_FALSE(Screen().ListScript[2]->GetObject().ActiveSelf());
}

}  // namespace
