// The spin wheel in the real game: a spin costs ten gold flowers, turns until
// the draw answers, slows down onto the drawn slot, pays the prize through
// its popup and leaves after the wait popup; failures end on the default
// entry or give the flowers back. The draw's answers are handed in through
// the server client's observer lists, as the client hands them over.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/Http.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/PrizeDrawController.h"
#include "rewards/PrizeDrawDataManager.h"
#include "screens/UIManager.h"
#include "services/CourseHttpRequestHelper.h"
#include "services/ServerUrl.h"
#include "shell/Luancher.h"
#include "shell/PopUpTurnResultUI.h"
#include "shell/ScriptRunner.h"
#include "shell/TurnableUI.h"
#include "tests/support/GameDriver.h"
#include "tests/support/StallingPeer.h"

namespace {

using Item = BackpackManager::ItemType;

class SpinWheel : public ::testing::Test {
protected:
    // A test that points the game at a server leaves no request or setting behind.
    void TearDown() override {
        engine::CancelHttpRequests();
        ::unsetenv(ServerUrl::kSetting);
    }

    // A returning player past the tutorial on level 7, on the main screen,
    // holding `flowers` gold flowers; the wheel's first-time lesson is done
    // unless `lesson`.
    void Boot(int flowers, bool lesson = false) {
        game.reset();
        game = std::make_unique<GameDriver>();
        GameDriver::SkipTutorial();
        GameLevelController::saveCurLevel(false, 7);
        GameLevelController::saveMaxLevel(7);
        engine::Prefs().SetInt(Luancher::PrefName_LaunchAlready, 1);
        GameDriver::ClaimTodaysGift();
        if (!lesson) {
            engine::Prefs().SetInt(TurnableUI::PrefKey_TurnableButtonClicked, 1);
        }
        game->Boot();
        ASSERT_TRUE(game->StepUntilStarted());
        ASSERT_EQ(game->Value("screens"), "MainUI");
        ASSERT_TRUE(game->StepPastMainEntrance());
        BackpackManager::Instance().AddItem(Item::GoldFlower, flowers);
        wheel = UIManager::instance->Get<TurnableUI>(UIManager::TurnableUIName);
        ASSERT_NE(wheel, nullptr);
    }

    int Run(const std::string& script) {
        const int status = game->RunScript(script);
        for (const std::string& line : game->Output()) {
            out += line + "\n";
        }
        return status;
    }

    // The wheel opened from the main screen and spun; the draw not answered yet.
    void OpenAndSpin() {
        ASSERT_EQ(Run("press MainUI.OnPressTurnableBtnEvent\nwait 1\n"), 0) << out;
        wheel->OnButton("OnPressTurn");
        ASSERT_TRUE(wheel->isTurning);
    }

    static void Answer(int id) { CourseHttpRequestHelper::Instance().onPrizeDrawResult.Notify(id); }
    static void Fail() { CourseHttpRequestHelper::Instance().onPrizeDrawFailed.Notify(); }
    static void Wait(int seconds) {
        CourseHttpRequestHelper::Instance().onPrizeDrawTime.Notify(seconds);
    }

    // Steps until the wheel stands still; the seconds that took.
    double StepUntilStopped() {
        double waited = 0.0;
        while (wheel->isTurning && waited < 30.0) {
            game->StepSeconds(0.1);
            waited += 0.1;
        }
        return waited;
    }

    // The slot under the marker: slot i covers the 45 degrees clockwise
    // from its own angle, -45 × i, on the wheel.
    int SlotUnderMarker() const {
        const float turned = -wheel->GetObject().Find("Wheel/Disc")->LocalRotation();
        const float clockwise = std::fmod(std::fmod(-turned, 360.0f) + 360.0f, 360.0f);
        return static_cast<int>(clockwise / TurnableUI::kSlotAngle);
    }

    static int SlotOf(int id) {
        const auto& table = PrizeDrawDataManager::Instance().itemList;
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i].id == id) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    bool Shown(std::string_view name) const { return UIManager::instance->isPopupActive(name); }
    std::string Screens() const { return game->Value("screens"); }

    std::unique_ptr<GameDriver> game;
    TurnableUI* wheel = nullptr;
    std::string out;
};

}  // namespace

TEST(SpinWheelRules, TheStopAndTheCountdownFollowTheirFormulas) {
    EXPECT_FLOAT_EQ(TurnableUI::TargetAngleFor(500.0f, 2, 0, 3), 1687.5f);
    EXPECT_FLOAT_EQ(TurnableUI::TargetAngleFor(0.0f, 0, 0, 3), 1417.5f);
    const engine::WallTime now = engine::SimulatedClock::At(2026, 12, 22, 9, 15, 0);
    struct Case {
        std::chrono::seconds left;
        const char* text;
    };
    for (const Case& c :
         {Case{std::chrono::hours(8), "08:00:00"}, Case{std::chrono::hours(25), "01:00:00"},
          Case{std::chrono::seconds(3661), "01:01:01"}, Case{std::chrono::seconds(0), ""},
          Case{std::chrono::seconds(-5), ""}}) {
        EXPECT_EQ(TurnableUI::CountdownText(now + c.left, now), c.text) << c.left.count();
    }
}

TEST_F(SpinWheel, ASpinLandsOnTheDrawnSlotPaysItAndLeavesThroughTheWaitPopup) {
    Boot(12);
    const int coinsBefore = CurrencyController::getCoins();
    OpenAndSpin();
    EXPECT_EQ(BackpackManager::Instance().GetItemNum(Item::GoldFlower), 2);
    EXPECT_FALSE(
        wheel->GetObject().Find("SpinBtn")->GetComponent<engine::Button>()->Interactable());

    // Entry 5: 200 coins.
    Answer(5);
    Wait(8 * 3600);
    const int slot = SlotOf(5);
    EXPECT_EQ(wheel->TargetIndex, slot);

    // Back, by key and by button, does nothing while the wheel turns.
    ASSERT_EQ(Run("key back\nwait 0.5\n"), 0) << out;
    wheel->OnButton("OnPressBack");
    EXPECT_EQ(Screens(), "TurnableUI");
    EXPECT_TRUE(wheel->isTurning);
    StepUntilStopped();
    EXPECT_FLOAT_EQ(wheel->TurnAngle, wheel->TargetTurnAngle);
    EXPECT_EQ(SlotUnderMarker(), slot);
    EXPECT_EQ(PrizeDrawController::Instance().prizeDrawTimeLeft, 8 * 3600);
    EXPECT_FALSE(PrizeDrawController::isFirstTime());

    // Back is still ignored until the prize is in the popup.
    wheel->OnButton("OnPressBack");
    game->StepSeconds(0.6);
    ASSERT_TRUE(Shown(UIManager::PopUpTurnResultUIName));
    EXPECT_EQ(ScriptRunner::FindPath(game->Scene(), "PopUpTurnResultUI/Panel/NumText")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              "200");

    ASSERT_EQ(Run("press PopUpTurnResultUI.OnPressReceive\nwait 2.2\n"), 0) << out;
    EXPECT_EQ(CurrencyController::getCoins(), coinsBefore + 200);
    EXPECT_FALSE(Shown(UIManager::PopUpTurnCountDownUIName));
    game->StepSeconds(0.3);
    ASSERT_TRUE(Shown(UIManager::PopUpTurnCountDownUIName));
    EXPECT_EQ(ScriptRunner::FindPath(game->Scene(), "PopUpTurnCountDownUI/Panel/TimeText")
                  ->GetComponent<engine::Text>()
                  ->GetText()
                  .substr(0, 3),
              "07:");
    EXPECT_EQ(ScriptRunner::FindPath(game->Scene(), "TurnableUI/SpinBtn/TimeText")
                  ->GetComponent<engine::Text>()
                  ->GetText()
                  .substr(0, 3),
              "07:");

    ASSERT_EQ(Run("press PopUpTurnCountDownUI.OnPressClaim\nwait 1\n"), 0) << out;
    EXPECT_EQ(Screens(), "MainUI");
}

// Each kind is paid its own way, and the wait before the countdown popup is
// longer for coins, whose flight has to land first.
TEST_F(SpinWheel, EachPrizeKindIsPaidAndWaitsItsTime) {
    struct Case {
        TurnableItemStruct entry;
        int coins;
        int fingers;
        float ratio;
        double wait;
    };
    const std::vector<Case> cases = {
        {{11, 902, "finger_3", 3, 0, 1, std::nullopt}, 0, 3, 1.0f, 1.8},
        {{12, 903, "hint_40", 40, 0, 1, TurnableItemAttribute{0, 3600}}, 0, 0, 0.6f, 1.8},
        {{13, 904, "finger_sale", 904, 0, 1, std::nullopt}, 904, 0, 1.0f, 2.4},
        {{14, 901, "coins_30", 30, 0, 1, TurnableItemAttribute{1, 0}}, 30, 0, 1.0f, 2.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.type);
        Boot(10);
        std::vector<TurnableItemStruct> table;
        for (const Case& each : cases) {
            table.push_back(each.entry);
        }
        PrizeDrawDataManager::Instance().setData(table);
        const int coins = CurrencyController::getCoins();
        const int fingers = BackpackManager::Instance().GetItemNum(Item::Finger);
        OpenAndSpin();
        Answer(c.entry.id);
        Wait(3600);
        StepUntilStopped();
        EXPECT_EQ(SlotUnderMarker(), SlotOf(c.entry.id));
        game->StepSeconds(0.6);
        ASSERT_TRUE(Shown(UIManager::PopUpTurnResultUIName));
        ASSERT_EQ(Run("press PopUpTurnResultUI.OnPressReceive\n"), 0) << out;
        game->StepSeconds(c.wait - 0.1);
        EXPECT_FALSE(Shown(UIManager::PopUpTurnCountDownUIName));
        game->StepSeconds(0.2);
        EXPECT_TRUE(Shown(UIManager::PopUpTurnCountDownUIName));
        EXPECT_EQ(CurrencyController::getCoins() - coins, c.coins);
        EXPECT_EQ(BackpackManager::Instance().GetItemNum(Item::Finger) - fingers, c.fingers);
        EXPECT_FLOAT_EQ(PrizeDrawController::Instance().getHintDiscountRatio(), c.ratio);
        // The Back key on the wait popup leaves the wheel as its button does.
        ASSERT_EQ(Run("key back\nwait 1\n"), 0) << out;
        EXPECT_EQ(Screens(), "MainUI");
    }
}

// A failed or timed-out draw (the client reports both the same way) and an
// answer that is not on the wheel all stop on the default entry. The first
// failure of an install sets no wait, so the wheel leaves without the wait
// popup; later ones wait the default 8 hours.
TEST_F(SpinWheel, FailuresAndUnknownAnswersEndOnTheDefaultEntry) {
    Boot(40);
    const int defaultSlot = SlotOf(1);
    ASSERT_GE(defaultSlot, 0);
    const int coins = CurrencyController::getCoins();

    OpenAndSpin();
    Fail();
    StepUntilStopped();
    EXPECT_EQ(wheel->TargetIndex, defaultSlot);
    EXPECT_EQ(SlotUnderMarker(), defaultSlot);
    EXPECT_EQ(PrizeDrawController::Instance().prizeDrawTimeLeft, 0);
    // A late answer to the same draw pays nothing more.
    Answer(8);
    ASSERT_EQ(Run("wait 0.6\npress PopUpTurnResultUI.OnPressReceive\nwait 2.6\n"), 0) << out;
    EXPECT_EQ(CurrencyController::getCoins(), coins + 50);
    EXPECT_FALSE(Shown(UIManager::PopUpTurnCountDownUIName));
    EXPECT_EQ(Screens(), "MainUI");

    // After the first prize a failure waits the default 8 hours.
    OpenAndSpin();
    Fail();
    StepUntilStopped();
    EXPECT_EQ(PrizeDrawController::Instance().prizeDrawTimeLeft, 28800);
    ASSERT_EQ(Run("wait 0.6\npress PopUpTurnResultUI.OnPressReceive\nwait 3\n"
                  "press PopUpTurnCountDownUI.OnPressClaim\nwait 1\n"),
              0)
        << out;

    // An answer the wheel does not show (the table changed after the wheel
    // was built) also stops on the default entry.
    TurnableUI::EndTime = engine::WallTime{};
    OpenAndSpin();
    auto table = PrizeDrawDataManager::Instance().itemList;
    table.push_back({99, 901, "coins_999", 999, 0, 1, std::nullopt});
    PrizeDrawDataManager::Instance().setData(table);
    Answer(99);
    StepUntilStopped();
    EXPECT_EQ(wheel->TargetIndex, defaultSlot);
}

// With no default entry a failed draw has nothing to pay: the flowers come
// back, the wheel slows down to rest and can be spun again.
TEST_F(SpinWheel, AFailureWithoutADefaultEntryRefundsTheSpin) {
    Boot(10);
    auto table = PrizeDrawDataManager::Instance().itemList;
    for (TurnableItemStruct& entry : table) {
        entry.attribute.reset();
    }
    PrizeDrawDataManager::Instance().setData(table);
    OpenAndSpin();
    game->StepSeconds(0.5);
    Fail();
    EXPECT_EQ(BackpackManager::Instance().GetItemNum(Item::GoldFlower), 10);
    // 270 degrees of slowing down, at 20 fixed steps a second.
    const double stopped = StepUntilStopped();
    EXPECT_LT(stopped, 3.5);
    game->StepSeconds(1.0);
    EXPECT_FALSE(Shown(UIManager::PopUpTurnResultUIName));
    EXPECT_TRUE(wheel->GetObject().Find("SpinBtn")->GetComponent<engine::Button>()->Interactable());
    ASSERT_EQ(Run("key back\nwait 1\n"), 0) << out;
    EXPECT_EQ(Screens(), "MainUI");
}

// The first time a spin is affordable the wheel dims all but the spin
// button, names the cost and points at it; the first spin ends the lesson
// for good.
TEST_F(SpinWheel, TheFirstAffordableVisitTeachesTheSpinButtonOnce) {
    Boot(10, true);
    ASSERT_EQ(Run("press MainUI.OnPressTurnableBtnEvent\nwait 0.5\n"), 0) << out;
    engine::Object& root = wheel->GetObject();
    EXPECT_EQ(wheel->TutorialState, 1);
    EXPECT_TRUE(root.Find("TutorialBg")->ActiveSelf());
    EXPECT_EQ(root.Find("TutorialTitleBg/Title")->GetComponent<engine::Text>()->GetText(),
              "Tap the button to spin for 10 gold flowers!");
    game->StepSeconds(0.3);
    EXPECT_GT(root.Find("TutorialBg")->GetComponent<engine::Image>()->Alpha(), 0.0f);
    EXPECT_LT(root.Find("TutorialBg")->GetComponent<engine::Image>()->Alpha(), 1.0f);
    EXPECT_FALSE(root.Find("TutorialArrow")->ActiveSelf());
    game->StepSeconds(1.2);
    EXPECT_EQ(wheel->TutorialState, 2);
    EXPECT_TRUE(root.Find("TutorialArrow")->ActiveSelf());

    wheel->OnButton("OnPressTurn");
    EXPECT_EQ(wheel->TutorialState, 3);
    EXPECT_EQ(engine::Prefs().GetInt(TurnableUI::PrefKey_TurnableButtonClicked, 0), 1);
    game->StepSeconds(0.5);
    EXPECT_EQ(wheel->TutorialState, 0);
    EXPECT_FALSE(root.Find("TutorialBg")->ActiveSelf());
}

// A server that takes the draw and never answers: the client gives up after
// 10 s and the wheel stops on the default entry, with the first failure's
// wait of 0.
TEST_F(SpinWheel, ADrawTheServerNeverAnswersTimesOutOntoTheDefaultEntry) {
    engine::test::StallingPeer peer;
    ASSERT_TRUE(ServerUrl::Set(peer.Url("/")));
    Boot(10);
    OpenAndSpin();
    game->StepSeconds(9.5);
    EXPECT_TRUE(wheel->isTurning);
    EXPECT_EQ(wheel->TargetIndex, -1);
    game->StepSeconds(1.0);
    EXPECT_EQ(wheel->TargetIndex, SlotOf(1));
    StepUntilStopped();
    EXPECT_EQ(SlotUnderMarker(), SlotOf(1));
    EXPECT_EQ(wheel->result, "");
}
