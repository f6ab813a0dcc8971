// Next on the level-pass popup against its automatic move to the spin wheel,
// in the real game: a press made before the move falls due, or in the very
// frame it falls due (before or after it), always goes on to the next level.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/PlayUI.h"
#include "engine/core/Scene.h"
#include "engine/io/Prefs.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/DailyLoginController.h"
#include "puzzle/GameLevelController.h"
#include "screens/UIManager.h"
#include "shell/Luancher.h"
#include "shell/PopupLevelPassUI.h"
#include "shell/TurnableUI.h"
#include "tests/support/GameDriver.h"

namespace {

class LevelPassRace : public ::testing::Test {
protected:
    // Level 4 on the play screen, a spin's worth of flowers already held
    // and the wheel ready, so that passing the level moves on to the wheel
    // by itself unless Next wins.
    void PlayLevelFour() {
        game.reset();
        game = std::make_unique<GameDriver>();
        GameDriver::SkipTutorial();
        GameLevelController::saveCurLevel(false, 4);
        GameLevelController::saveMaxLevel(4);
        engine::Prefs().SetInt(Luancher::PrefName_LaunchAlready, 1);
        engine::Prefs().SetInt(PlayUI::PrefKey_FreeHints, 1);
        engine::Prefs().SetString(DailyLoginController::PrefKey_FirstLoginDate,
                                  "2026-12-21 00:00:00");
        game->Boot();
        ASSERT_TRUE(game->StepUntilStarted());
        ASSERT_TRUE(game->StepPastMainEntrance());
        BackpackManager::Instance().AddItem(BackpackManager::ItemType::GoldFlower, 12);
        ASSERT_EQ(game->RunScript("press MainUI.OnPressPlayHanlder\nwait 2\n"), 0);
        ASSERT_EQ(game->Value("level.number"), "4");
    }

    double Now() const { return game->Scene().GetTime().GameTime(); }

    // Solves the level and steps until the popup's count-up has ended: the
    // moment the automatic move's wait starts.
    PopupLevelPassUI& PassUntilCountedUp() {
        for (const std::string& word : game->BoardAnswers()) {
            EXPECT_TRUE(game->Swipe(word)) << word;
            game->StepSeconds(0.8);
        }
        auto* popup = UIManager::instance->Get<PopupLevelPassUI>(UIManager::PopupLevelPassUIName);
        EXPECT_NE(popup, nullptr);
        auto stepUntil = [this](const std::function<bool()>& done) {
            for (int frame = 0; frame < 45 * 20 && !done(); ++frame) {
                game->Driver().Step();
            }
            return done();
        };
        EXPECT_TRUE(stepUntil([popup] { return popup->ChangeGoldFlowerNum; }));
        EXPECT_TRUE(stepUntil([popup] { return !popup->ChangeGoldFlowerNum; }));
        return *popup;
    }

    std::unique_ptr<GameDriver> game;
};

}  // namespace

TEST_F(LevelPassRace, NextPressedAroundTheAutomaticMoveGoesToTheNextLevel) {
    struct Case {
        double at;        // seconds after the count-up ended
        bool inTheFrame;  // pressed from inside the frame, after its routines
    };
    for (const Case& c : {Case{0.9, false}, Case{1.0, false}, Case{1.2, false}, Case{1.2, true}}) {
        SCOPED_TRACE(std::to_string(c.at) + (c.inTheFrame ? " in the frame" : " before it"));
        PlayLevelFour();
        PopupLevelPassUI& popup = PassUntilCountedUp();
        const double due = Now() + c.at;
        if (c.inTheFrame) {
            // A delayed call runs after the frame's routines, so this press
            // comes after the move has fallen due in the same frame.
            popup.Invoke([&popup] { popup.OnButton("OnPressNextBtnEvent"); },
                         static_cast<float>(c.at));
        } else {
            // Up to the frame before the one it falls due in (half a frame
            // of slack for the clock's rounding).
            while (Now() + 1.5 * game->Driver().FrameSeconds() < due) {
                game->Driver().Step();
            }
            popup.OnButton("OnPressNextBtnEvent");
        }
        game->StepSeconds(3.0);
        EXPECT_EQ(game->Value("screens"), "PlayUI");
        EXPECT_EQ(game->Value("level.number"), "5");
    }
}

// Left alone, the popup still moves on to the wheel by itself.
TEST_F(LevelPassRace, WithoutAPressThePopupMovesOnToTheWheel) {
    PlayLevelFour();
    PassUntilCountedUp();
    game->StepSeconds(1.0);
    EXPECT_EQ(game->Value("screens"), "PlayUI PopupLevelPassUI");
    game->StepSeconds(0.5);
    EXPECT_EQ(game->Value("screens"), "TurnableUI");
}
