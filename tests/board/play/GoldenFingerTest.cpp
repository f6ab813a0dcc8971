// The golden finger in the real game: buying fingers within what the coins
// pay for, and arming the board.
#include <gtest/gtest.h>

#include "board/PopUpGoldenFingerUI.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/Blog.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "tests/board/play/PlayFixture.h"

namespace playtest {
namespace {

using Item = BackpackManager::ItemType;

// Each test here begins one level past the finger lesson, with the finger button on screen, and
// then sets its own coins, fingers and price through SetHoldings.
class GoldenFinger : public PlayFixture {
protected:
    // The finger button shows from the level of the finger tutorial on.
    void SetUp() override {
        PlayFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // lines below could use a null `play`.
        if (HasFatalFailure()) {
            return;
        }
        GameLevelController::saveMaxLevel(TutorialRules::kLevelFingerTutorial + 1);
        GameLevelController::Instance().InitLevel();
        game->StepSeconds(2.0);
        ASSERT_TRUE(play->HammerTF->ActiveInHierarchy());
    }

    // AddItem takes a change, not a total, so the difference to the wanted amount is passed. Going
    // from 200 coins to 12 adds -188.
    void SetHoldings(int coins, int fingers, int pricePerFinger) {
        JsonManager& config = JsonManager::Instance();
        if (!config.adsConfigure) {
            config.adsConfigure.emplace();
        }
        config.adsConfigure->fingerConfig.coinsPerFinger = pricePerFinger;
        BackpackManager& backpack = BackpackManager::Instance();
        backpack.AddItem(Item::Coins, coins - backpack.GetItemNum(Item::Coins));
        backpack.AddItem(Item::Finger, fingers - backpack.GetItemNum(Item::Finger));
    }
    // ASSERT macros need a void function, so this one records a missing popup with EXPECT_NE. Call
    // it only once the popup is up.
    PopUpGoldenFingerUI& Popup() {
        auto* popup =
            UIManager::instance->Get<PopUpGoldenFingerUI>(UIManager::PopUpGoldenFingerUIName);
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    void Press(const std::string& path) {
        ASSERT_TRUE(game->Tap(path)) << path;
        game->StepSeconds(0.1);
    }
};

// At 5 coins a finger, 12 coins pay for two, so the quantity runs from 1 to 2. Buying both costs
// 10 and leaves 2 coins.
TEST_F(GoldenFinger, PurchaseStaysBetweenOneAndWhatTheCoinsPayFor) {
    SetHoldings(12, 0, 5);
    Press("PlayUI/HammerTF");
    game->StepSeconds(0.6);
    ASSERT_TRUE(Active(UIManager::PopUpGoldenFingerUIName));
    PopUpGoldenFingerUI& popup = Popup();
    EXPECT_EQ(popup.maxNum, 2);
    EXPECT_EQ(popup.curNum, 1);
    Press("PopUpGoldenFingerUI/Panel/Quantity/Minus");
    EXPECT_EQ(popup.curNum, 1);
    // One press already reaches 2; the other two show that the quantity stops at its maximum.
    for (int i = 0; i < 3; ++i) {
        Press("PopUpGoldenFingerUI/Panel/Quantity/Plus");
    }
    EXPECT_EQ(popup.curNum, 2);
    // Choosing a quantity spends nothing: the stored coins change only with the Buy press below.
    EXPECT_EQ(game->Value("secure BackpackManager.Item.Coins"), "12");
    const int boughtBefore = Blog::Instance().buy_finger;
    Press("PopUpGoldenFingerUI/Panel/Buy");
    game->StepSeconds(0.5);
    EXPECT_EQ(CurrencyController::getCoins(), 2);
    EXPECT_EQ(BackpackManager::Instance().GetItemNum(Item::Finger), 2);
    EXPECT_EQ(Blog::Instance().buy_finger, boughtBefore + 2);
    EXPECT_FALSE(Active(UIManager::PopUpGoldenFingerUIName));
    // The finger button follows the new count.
    EXPECT_TRUE(Part("HammerTF/Hanmer_NormalObj").ActiveSelf());
}

TEST_F(GoldenFinger, TooFewCoinsOpenNothing) {
    // Four coins are one short of a single finger, so there is no quantity to offer and the popup
    // stays shut.
    SetHoldings(4, 0, 5);
    EXPECT_TRUE(Part("HammerTF/Hammer_AddObj").ActiveSelf());
    Press("PlayUI/HammerTF");
    game->StepSeconds(0.6);
    EXPECT_FALSE(Active(UIManager::PopUpGoldenFingerUIName));
    EXPECT_FALSE(Part("HammerCover").ActiveSelf());
}

TEST_F(GoldenFinger, CoinsSpentElsewhereBuyNothing) {
    SetHoldings(12, 0, 5);
    Press("PlayUI/HammerTF");
    game->StepSeconds(0.6);
    Press("PopUpGoldenFingerUI/Panel/Quantity/Plus");
    // The popup opened with 12 coins and a choice of two fingers, costing 10. With 4 coins left,
    // Buy has to look at the balance again, and it sells nothing rather than a smaller number.
    CurrencyController::consumeCoins(8);
    Press("PopUpGoldenFingerUI/Panel/Buy");
    EXPECT_EQ(CurrencyController::getCoins(), 4);
    EXPECT_EQ(BackpackManager::Instance().GetItemNum(Item::Finger), 0);
}

TEST_F(GoldenFinger, ArmingLiftsTheBoardAboveTheCoverAndCancelPutsItBack) {
    // With a finger in hand the button arms the board instead of opening the shop.
    SetHoldings(200, 1, 150);
    engine::Object& region = Part("WordRegionTF");
    ASSERT_EQ(region.SiblingIndex(), PlayUI::kWordRegionSiblingIndex);
    // Moving to the cover and back could lose the button's place among its siblings, so the index
    // is noted before arming.
    const int hammerIndex = play->HammerTF->SiblingIndex();
    Press("PlayUI/HammerTF");
    engine::Object& cover = Part("HammerCover");
    EXPECT_TRUE(cover.ActiveSelf());
    EXPECT_EQ(region.Parent(), &cover);
    EXPECT_EQ(play->HammerTF->Parent(), &cover);
    // While armed, the button is a child of the cover, so its path has changed too.
    Press("PlayUI/HammerCover/HammerTF");
    EXPECT_FALSE(cover.ActiveSelf());
    EXPECT_EQ(region.Parent(), &play->GetObject());
    EXPECT_EQ(region.SiblingIndex(), PlayUI::kWordRegionSiblingIndex);
    EXPECT_EQ(play->HammerTF->SiblingIndex(), hammerIndex);
    EXPECT_EQ(BackpackManager::Instance().GetItemNum(Item::Finger), 1);
}

TEST_F(GoldenFinger, LeavingTheScreenArmedPutsTheFingerDownOnReturn) {
    SetHoldings(200, 1, 150);
    Press("PlayUI/HammerTF");
    ASSERT_TRUE(Part("HammerCover").ActiveSelf());
    // No time is stepped around these calls, so the board must be back in place by the time Show
    // returns.
    play->Hide();
    play->Show();
    EXPECT_FALSE(Part("HammerCover").ActiveSelf());
    EXPECT_EQ(Part("WordRegionTF").Parent(), &play->GetObject());
    EXPECT_EQ(play->HammerTF->Parent(), &play->GetObject());
}

}  // namespace
}  // namespace playtest
