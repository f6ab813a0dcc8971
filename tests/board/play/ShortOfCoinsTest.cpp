// A hint or a golden finger the coins do not cover: nothing is given or
// spent, no popup opens, and the message line says what it would cost.
#include <gtest/gtest.h>

#include "board/Cell.h"
#include "board/LineWord.h"
#include "engine/io/TextFormat.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/Blog.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "tests/board/play/PlayFixture.h"

namespace playtest {
namespace {

using Item = BackpackManager::ItemType;

// Adds up the letters visible on every line. A cell shared by two crossing lines is counted once
// for each, so the total is only good for comparing before and after.
int ShownLetters(const PlayUI& play) {
    int shown = 0;
    for (const LineWord* line : play.lines) {
        for (const Cell* cell : line->cells) {
            shown += cell->isLetterShown() ? 1 : 0;
        }
    }
    return shown;
}

class ShortOfCoins : public PlayFixture {
protected:
    // From the level after the finger lesson on, both buttons show.
    void SetUp() override {
        PlayFixture::SetUp();
        // The level is saved before InitLevel so that the start already sees it; the assertion
        // below stops the test if the finger button is still hidden.
        GameLevelController::saveMaxLevel(TutorialRules::kLevelFingerTutorial + 1);
        GameLevelController::Instance().InitLevel();
        game->StepSeconds(2.0);
        ASSERT_TRUE(play->HammerTF->ActiveInHierarchy());
    }
};

TEST_F(ShortOfCoins, TheMessageLineNamesThePriceAndNothingMoves) {
    struct Case {
        const char* button;
        const char* key;
        int price;
    };
    BackpackManager& backpack = BackpackManager::Instance();
    // Adding the negative of the count empties the stock, so the finger button cannot use one
    // already owned and has to ask for coins.
    backpack.AddItem(Item::Finger, -backpack.GetItemNum(Item::Finger));
    for (const Case& c :
         {Case{"PlayUI/HintTF", "Playui_HintNoCoins", CurrencyController::getCoinsPerHint()},
          Case{"PlayUI/HammerTF", "Playui_FingerNoCoins",
               JsonManager::Instance().getCoinsPerFinger()}}) {
        SCOPED_TRACE(c.button);
        // Adds the difference that leaves the balance one coin short of the price. With 250 coins
        // and a price of 100 it adds 100 - 1 - 250 = -151, leaving 99.
        backpack.AddItem(Item::Coins, c.price - 1 - CurrencyController::getCoins());
        const int letters = ShownLetters(*play);
        const int refused = Blog::Instance().notEnoughHint;
        ASSERT_TRUE(game->Tap(c.button));
        game->StepSeconds(1.0);
        EXPECT_EQ(game->Value("message"),
                  engine::FormatText(LocalizedLanguage::Instance().GetLocalStr(c.key),
                                     {std::to_string(c.price)}));
        EXPECT_EQ(CurrencyController::getCoins(), c.price - 1);
        EXPECT_EQ(ShownLetters(*play), letters);
        EXPECT_EQ(Screens(), "PlayUI");
        EXPECT_TRUE(play->EnableHint);
        // Only a refused hint is checked against this counter, and as a difference from the value
        // read before the tap.
        if (std::string(c.key) == "Playui_HintNoCoins") {
            EXPECT_EQ(Blog::Instance().notEnoughHint, refused + 1);
        }
    }
}

}  // namespace
}  // namespace playtest
