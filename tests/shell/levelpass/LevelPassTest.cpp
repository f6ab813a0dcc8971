/*
 * Shows the level-pass popup over a small hand-built canvas and checks it at chosen moments of its
 * sequence: flowers, count-up of the progress bar, then Next or the move to the spin wheel. SetUp
 * builds the screens, Pass sets the level's state and shows the popup, and the tests step the
 * driver's clock and read the widgets. The popup also takes input from preferences, the backpack
 * and static members of the popup and the wheel, so a test sets what it needs from these before
 * calling Pass.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "art/GameArt.h"
#include "board/PlayUI.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Clip.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/Text.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/GameLevelController.h"
#include "screens/UIManager.h"
#include "shell/GoldFlowerItem.h"
#include "shell/PopupLevelPassUI.h"
#include "shell/TurnableUI.h"
#include "tests/support/SceneDriver.h"

namespace {

// The popup as the screen manager builds it, over a bare play screen and a
// registered spin wheel.
class LevelPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameArt::Register(engine::SpriteCatalog::Instance());
        engine::ClipLibrary::Instance().LoadFolder(std::string(WORDGAME_SOURCE_DIR) +
                                                   "/resources/clips");
        // The tests compare English text such as "Level 4", so the language is fixed here.
        engine::Prefs().SetString("Languages", "English");
        engine::Object& canvas = driver.Root().CreateChild("Canvas");
        screens = &canvas.CreateChild("UIManager").AddComponent<UIManager>();
        play = &canvas.CreateChild("PlayUI").AddComponent<PlayUI>();
        engine::Object& wheel = canvas.CreateChild("TurnableUI");
        // The wheel starts inactive, so finding it active later means that the popup opened it.
        wheel.SetActive(false);
        turnable = &wheel.AddComponent<TurnableUI>();
        screens->DicUI[UIManager::TurnableUIName] = engine::Handle<BaseUI>(turnable);

        engine::ScreenBindings bindings;
        // Each lambda holds its own copy of the handler name but reads popup through this when
        // called. popup is still null here, so no handler may fire before it is assigned below.
        for (const std::string& handler : PopupLevelPassUI::Handlers()) {
            bindings.Handler(handler, [this, handler] { popup->OnButton(handler); });
        }
        for (const std::string& path : PopupLevelPassUI::Required()) {
            bindings.Require(path);
        }
        engine::Object& root = engine::ScreenLoader::Load("PopupLevelPassUI", canvas, bindings);
        popup = &root.AddComponent<PopupLevelPassUI>();
        driver.Step();
    }

    // A new level with `cells` gold-flower cells, `collected` of them
    // collected, passed with `before` flowers held; the session has already
    // moved on to level 5.
    void Pass(int before, int collected, int cells, bool oldLevel = false) {
        // The session already stands on the next level, so the popup's title is one less: 5 here
        // gives "Level 4". The flower count of the passed level is still saved under 5.
        engine::Prefs().SetInt("CurrLevel22", 5);
        // Only the number of entries matters: the popup shows one flower for each.
        play->curGameLevel.connection3.assign(static_cast<std::size_t>(cells), WordConnect{});
        play->isOldLevel = oldLevel;
        // This is where the bar starts. On a new level it counts up from here by the collected
        // flowers, so it must be set before the popup is shown.
        PopupLevelPassUI::GoldFlowerNum = before;
        popup->InitData(7, collected);
        popup->Show();
        driver.Step();
    }

    std::string Progress() const { return popup->ProgressText->GetText(); }
    // Next is judged by its scale, not by an active flag; more than half size counts as shown.
    bool NextShown() const { return popup->NextAni->GetObject().LocalScale().x > 0.5f; }
    // From the show: 0.8 s, then 0.3 s per flower cell, before the count-up.
    void UntilCountUp(int cells) { driver.StepSeconds(0.8 + 0.3 * cells + 0.05); }

    engine::test::SceneDriver driver;
    // These pointers own nothing. They refer to components in the driver's scene and are null
    // until SetUp has run.
    UIManager* screens = nullptr;
    PlayUI* play = nullptr;
    TurnableUI* turnable = nullptr;
    PopupLevelPassUI* popup = nullptr;
};

}  // namespace

TEST_F(LevelPassTest, ACountUpShortOfASpinStopsWithGoDisabledAndNoMove) {
    // 4 held and 3 collected make 7, short of the 10 a spin needs.
    Pass(4, 3, 3);
    EXPECT_EQ(popup->LevelText->GetText(), "Level 4");
    EXPECT_EQ(Progress(), "4/ 10");
    EXPECT_FALSE(NextShown());
    UntilCountUp(3);
    EXPECT_TRUE(popup->ChangeGoldFlowerNum);
    // Next and Go do nothing while the bar counts.
    popup->OnButton("OnPressNextBtnEvent");
    popup->OnButton("OnPressGoBtnEvent");
    EXPECT_TRUE(popup->GetObject().ActiveSelf());
    driver.StepSeconds(0.5);
    EXPECT_EQ(Progress(), "5/ 10");
    driver.StepSeconds(0.6);
    EXPECT_FALSE(popup->ChangeGoldFlowerNum);
    EXPECT_EQ(Progress(), "7/ 10");
    EXPECT_NEAR(popup->ProgressIcon->FillAmount(), 0.7f, 1e-4);
    EXPECT_FALSE(popup->GoBtn->Interactable());
    EXPECT_EQ(popup->DesText->GetText(), "Collect 10 gold flowers to spin the wheel!");
    // Long enough for an automatic move to have happened, had there been one.
    driver.StepSeconds(2.0);
    EXPECT_TRUE(NextShown());
    EXPECT_FALSE(turnable->GetObject().ActiveSelf());
    EXPECT_EQ(engine::Prefs().GetInt("CurrLevelGoldFlowerNum_5_22", -1), 3);
}

TEST_F(LevelPassTest, ReachingASpinWithTheWheelReadyMovesOnToTheWheel) {
    Pass(8, 3, 3);
    UntilCountUp(3);
    driver.StepSeconds(1.1);
    // 8 + 3 = 11: the text is not capped at the 10 needed.
    EXPECT_EQ(Progress(), "11/ 10");
    EXPECT_TRUE(popup->GoBtn->Interactable());
    EXPECT_TRUE(popup->ProgressEct_Trailing_Finish->GetObject().ActiveSelf());
    EXPECT_EQ(popup->DesText->GetText(), "The wheel is ready. Go and spin it!");
    driver.StepSeconds(0.6);
    EXPECT_TRUE(popup->ProgressEct_Finish->GetObject().ActiveSelf());
    // About 1.75 s after the count-up began, the finish effect is on but the move is still
    // pending. It must have happened within the next second.
    EXPECT_FALSE(turnable->GetObject().ActiveSelf());
    driver.StepSeconds(1.0);
    EXPECT_TRUE(turnable->GetObject().ActiveSelf());
    EXPECT_FALSE(screens->IsMainUIShow);
}

TEST_F(LevelPassTest, AWheelCoolingDownShowsItsCountdownAndWaits) {
    // Taken from the driver's clock, so stepping the scene runs the wait down. It is set before
    // Pass so that the popup finds the wheel still cooling down.
    TurnableUI::EndTime = driver.Clock().Now() + std::chrono::seconds(10);
    Pass(8, 3, 3);
    UntilCountUp(3);
    driver.StepSeconds(3.0);
    EXPECT_FALSE(popup->GoBtn->Interactable());
    EXPECT_TRUE(popup->TimeObj->ActiveSelf());
    EXPECT_EQ(popup->TimeText->GetText().substr(0, 6), "00:00:");
    EXPECT_FALSE(turnable->GetObject().ActiveSelf());
    // OnButton calls the handler directly, past the disabled button, so the handler itself has to
    // refuse.
    popup->OnButton("OnPressGoBtnEvent");
    EXPECT_FALSE(turnable->GetObject().ActiveSelf());

    // When the wait ends the popup re-reads the backpack and enables Go.
    BackpackManager::Instance().AddItem(BackpackManager::ItemType::GoldFlower, 11);
    // About 4.8 s of the 10 s wait have gone by here; 7.5 s more carry the clock past its end. Go
    // is then enabled, but the wheel does not open by itself.
    driver.StepSeconds(7.5);
    EXPECT_TRUE(popup->GoBtn->Interactable());
    EXPECT_FALSE(turnable->GetObject().ActiveSelf());
}

TEST_F(LevelPassTest, FlowerRowsFollowTheirLayouts) {
    struct Case {
        int cells;
        float scale;
        std::vector<float> xs;
    };
    // Positions are local to the row, which is scaled as a whole. Six flowers reach 250 * 0.8 =
    // 200 to each side and seven reach 300 * 0.7 = 210, close to the 190 of five at full size.
    const std::vector<Case> cases = {
        {1, 1.0f, {0}},
        {2, 1.0f, {-65, 65}},
        {3, 1.0f, {-130, 0, 130}},
        {5, 1.0f, {-190, -95, 0, 95, 190}},
        {6, 0.8f, {-250, -150, -50, 50, 150, 250}},
        {7, 0.7f, {-300, -200, -100, 0, 100, 200, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        Pass(0, 0, c.cells);
        EXPECT_FLOAT_EQ(popup->GoldFlowerTF->LocalScale().x, c.scale);
        int active = 0;
        for (std::size_t i = 0; i < popup->GoldFlowerList.size(); ++i) {
            const engine::Object& item = popup->GoldFlowerList[i]->GetObject();
            if (i < c.xs.size()) {
                EXPECT_TRUE(item.ActiveSelf());
                EXPECT_FLOAT_EQ(item.LocalPosition().x, c.xs[i]);
            }
            // Counting over the whole list also catches items left on beyond the row.
            active += item.ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(active, c.cells);
        // The same popup serves all cases, so it is closed and given time to finish before the
        // next one.
        popup->Hide();
        driver.StepSeconds(0.5);
    }
}

TEST_F(LevelPassTest, AReplayLightsTheFirstPassFlowersAndOffersNextAtOnce) {
    // The first pass collected 2 flowers. The replay below reports 4, yet 2 are lit, the saved
    // count stays 2 and the bar stays at 3.
    engine::Prefs().SetInt("CurrLevelGoldFlowerNum_5_22", 2);
    Pass(3, 4, 4, true);
    EXPECT_TRUE(NextShown());
    EXPECT_EQ(engine::Prefs().GetInt("CurrLevelGoldFlowerNum_5_22", -1), 2);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(popup->GoldFlowerList[i]->GoldFlowerIcon->Alpha(), i < 2 ? 1.0f : 0.0f);
    }
    driver.StepSeconds(3.0);
    EXPECT_EQ(Progress(), "3/ 10");
    EXPECT_FALSE(turnable->GetObject().ActiveSelf());
    // Next leaves for the next level once the popup has popped out; the
    // session is not stepped into it here.
    GameLevelController::Instance().mIsDaily = true;
    popup->OnButton("OnPressNextBtnEvent");
    // The daily flag is cleared at once, while the step to the next level waits in OnHideFinish,
    // which is only checked for being set.
    EXPECT_FALSE(GameLevelController::Instance().mIsDaily);
    EXPECT_TRUE(static_cast<bool>(popup->OnHideFinish));
}
