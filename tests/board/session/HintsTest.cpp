#include <gtest/gtest.h>

#include <chrono>

#include "board/Cell.h"
#include "board/LineWord.h"
#include "puzzle/Blog.h"
#include "puzzle/PrizeDrawController.h"
#include "tests/board/session/HintsFixture.h"

using hintstest::HintsFixture;

namespace {

// Levels past the tutorial's, so no step runs and no hint is free.
class HintsTest : public HintsFixture {
protected:
    void SetUp() override {
        HintsFixture::SetUp();
        engine::Prefs().SetInt("MaxLevel22", 5);
        EnterLevel();
    }

    int ShownLetters() const {
        int shown = 0;
        for (const LineWord* line : play->lines) {
            for (const Cell* cell : line->cells) {
                shown += cell->isLetterShown() ? 1 : 0;
            }
        }
        return shown;
    }

    void ShowLetter(std::size_t line, std::size_t cell) {
        Cell& target = *Line(line).cells.at(cell);
        target.Model()->shown = true;
        target.SetLetterVisible(true);
    }
};

}  // namespace

TEST_F(HintsTest, TooFewCoinsRevealsNothingAndReleasesTheButton) {
    SetCoins(99);
    const int before = ShownLetters();
    EXPECT_TRUE(Hint());
    EXPECT_EQ(ShownLetters(), before);
    EXPECT_EQ(CurrencyController::getCoins(), 99);
    EXPECT_EQ(Blog::Instance().notEnoughHint, 1);
    EXPECT_EQ(Blog::Instance().hint, 0);
}

TEST_F(HintsTest, APaidHintRevealsTheFirstLetterOfTheFirstFreshLineAndSavesIt) {
    SetCoins(250);
    EXPECT_TRUE(Hint());
    EXPECT_TRUE(Line(0).cells.front()->isLetterShown());
    EXPECT_EQ(CurrencyController::getCoins(), 150);
    EXPECT_EQ(Blog::Instance().hint, 1);
    // LATE now shows its L; the next fresh line is TEA.
    EXPECT_TRUE(Hint());
    EXPECT_TRUE(Line(1).cells.front()->isLetterShown());
    EXPECT_EQ(CurrencyController::getCoins(), 50);
    const auto saved = Session().GetLevelShownProgress(false, 1);
    ASSERT_EQ(saved.size(), play->lines.size());
    EXPECT_EQ(saved[0].substr(0, 1), "1");
}

TEST_F(HintsTest, AHintThatCompletesAWordRevealsTheLineHalfASecondLater) {
    SetCoins(500);
    Swipe("late");
    Settle();
    // Every unsolved word shows its first letter: the hint goes to the first
    // unsolved line in board order, TEA, whose last letter is missing.
    for (std::size_t line = 2; line < play->lines.size(); ++line) {
        ShowLetter(line, 0);
    }
    ShowLetter(1, 1);
    const std::size_t recorded = Session().wordOrder.size();
    bool finished = false;
    Session().HintClick([&finished] { finished = true; });
    ASSERT_TRUE(driver->StepUntil([&finished] { return finished; }, 2.0));
    EXPECT_TRUE(Line(1).isShown());
    EXPECT_EQ(Session().wordOrder.size(), recorded);
    driver->StepSeconds(0.4);
    EXPECT_EQ(Session().wordOrder.size(), recorded);
    driver->StepSeconds(0.2);
    ASSERT_EQ(Session().wordOrder.size(), recorded + 1);
    EXPECT_EQ(Session().wordOrder.back(), "TEA");
    Settle();
    EXPECT_TRUE(Line(1).isShownFinish());
}

TEST_F(HintsTest, ALevelStoppedBeforeTheHintedLastWordRevealsCompletesOnTheNextStart) {
    SetCoins(500);
    for (const char* word : {"late", "tea", "seat", "least"}) {
        Swipe(word);
        Settle();
    }
    // SALT lacks only its first letter: the hint shows it, the progress is
    // saved with the line shown, and its reveal is half a second away.
    for (std::size_t cell = 1; cell < Line(4).cells.size(); ++cell) {
        ShowLetter(4, cell);
    }
    bool finished = false;
    Session().HintClick([&finished] { finished = true; });
    ASSERT_TRUE(driver->StepUntil([&finished] { return finished; }, 2.0));
    ASSERT_TRUE(Line(4).isShown());
    ASSERT_EQ(Pref("CurrLevel22", 1), 1);

    RestartScreen();
    EnterLevel();
    EXPECT_EQ(Pref("CurrLevel22"), 2);
    EXPECT_TRUE(Session().GetLevelShownProgress(false, 1).empty());
    EXPECT_FALSE(ProtectedPrefs::Instance().HasKey(Session().GetLevelInfoProgreeKey(1)));
}

TEST_F(HintsTest, TheDiscountHalvesThePriceForItsHourAndTheKeysStay) {
    SetCoins(500);
    PrizeDrawController& prizes = PrizeDrawController::Instance();
    EXPECT_EQ(CurrencyController::getCoinsPerHint(), 100);
    EXPECT_FALSE(prizes.isHintInDiscount());
    prizes.setHintDiscount(3600, 0.5f);
    EXPECT_TRUE(prizes.isHintInDiscount());
    EXPECT_EQ(CurrencyController::getCoinsPerHint(), 50);
    EXPECT_TRUE(Hint());
    EXPECT_EQ(CurrencyController::getCoins(), 450);

    // The start is stored as a 32-bit float of Unix seconds, so it is exact
    // only to 128 s; stand well inside and well past the hour.
    const auto start = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::seconds>(driver->Clock().Now()));
    const auto end = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::seconds>(prizes.getHintDiscountEndTime()));
    EXPECT_NEAR(static_cast<double>(end - start), 3600.0, 128.0);
    driver->Clock().Advance(std::chrono::seconds(3600 - 200));
    EXPECT_EQ(CurrencyController::getCoinsPerHint(), 50);
    driver->Clock().Advance(std::chrono::seconds(400));
    EXPECT_FALSE(prizes.isHintInDiscount());
    EXPECT_EQ(CurrencyController::getCoinsPerHint(), 100);
    EXPECT_TRUE(Hint());
    EXPECT_EQ(CurrencyController::getCoins(), 350);
    EXPECT_EQ(engine::Prefs().GetFloat("Hint_Discount_Ratio", 0), 0.5f);
    EXPECT_EQ(engine::Prefs().GetInt("Hint_Discount_Duration", 0), 3600);
    EXPECT_NE(engine::Prefs().GetFloat("Hint_Discount_Time", 0), 0.0f);
}

TEST_F(HintsTest, TheHintLinePlaysAfterSixQuietSecondsAndAWrongWordRestartsTheWait) {
    ASSERT_EQ(Session().curHintLine, 0);
    // EnterLevel has already stood one second since the level started.
    driver->StepSeconds(4.5);
    EXPECT_FALSE(TipShown());
    Swipe("sat");
    driver->StepSeconds(5.8);
    EXPECT_FALSE(TipShown());
    driver->StepSeconds(0.4);
    EXPECT_TRUE(TipShown());
}

TEST_F(HintsTest, AnActiveGoldCellMakesItsUnsolvedDiagonalTheHintLine) {
    // The cell at (2, 0) is crossed by LATE (a row) and TEA (a falling diagonal).
    Cell* crossing = Line(1).cells.front();
    ASSERT_TRUE(Line(0).Contains(crossing));
    crossing->Model()->bonus.type = BackpackManager::ItemType::GoldFlower;
    Session().board.activeCells = {crossing->index};
    Session().PrepearNextHintLine();
    EXPECT_EQ(Session().curHintLine, 1);

    // With the diagonal solved the row takes over.
    Line(1).Model()->shown = true;
    Session().PrepearNextHintLine();
    EXPECT_EQ(Session().curHintLine, 0);

    // An active cell of no bonus kind clears the hint line.
    crossing->Model()->bonus.type = BackpackManager::ItemType::None;
    Session().PrepearNextHintLine();
    EXPECT_EQ(Session().curHintLine, -1);
}
