/*
 * Plays small levels frame by frame and checks the bonus on cells where words cross: its kind, its
 * way from Normal through Active to Finish, the effects shown and the reward paid. The kind
 * depends on how many unsolved lines run through the cell, and the active cells are kept in one
 * list shared by the whole board. Tests use Solve when only the outcome matters, and ShowAnswer
 * with single steps when a moment in between does.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/CellEffectManager.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/GameLevelController.h"
#include "tests/board/BoardFixture.h"

namespace boardtest {
namespace {

using ItemType = BackpackManager::ItemType;
using State = Cell::BonusState;
using CellBonus = BoardFixture;

bool Has(const Cell* cell, CellEffectType type) {
    return cell->CellEffects.contains(type);
}

bool IsActive(const Cell* cell) {
    return std::find(Cell::ActiveCells().begin(), Cell::ActiveCells().end(), cell) !=
           Cell::ActiveCells().end();
}

TEST_F(CellBonus, GoldChainFillsTheRingAndYieldsAFlower) {
    Build(GoldLevel());
    Wait(1.0);
    Cell* gold = CellAt(1, 1);
    ASSERT_EQ(gold->bonusType(), ItemType::GoldFlower);
    EXPECT_EQ(gold->bonusState(), State::Normal);
    // The count is the number of unsolved lines through the cell: three at the start, one less for
    // each solved word.
    EXPECT_EQ(gold->ActiveCountLeft(), 3);

    Solve(0, 3.0);
    EXPECT_EQ(gold->bonusState(), State::Active);
    EXPECT_EQ(gold->ActiveCountLeft(), 2);
    EXPECT_TRUE(IsActive(gold));
    // One of three lines is done, so the target is 0.333; the second line raises it to 0.666.
    EXPECT_NEAR(gold->TargetProgress, 0.333f, 1e-4);
    EXPECT_NEAR(gold->RingFill(), 0.36f, 1e-4) << "grows past the target by one step";

    Line(1)->ShowAnswer(true);
    // Stops on the very frame in which the count drops, before the ring has grown again. Solve
    // with its long wait would show only the final fill.
    ASSERT_TRUE(driver.StepUntil([&] { return gold->ActiveCountLeft() == 1; }, 1.0));
    EXPECT_NEAR(gold->RingFill(), 0.333f, 1e-3) << "the fill restarts one third below";
    EXPECT_NEAR(gold->TargetProgress, 0.666f, 1e-4);
    Wait(2.0);
    EXPECT_EQ(gold->bonusState(), State::Active);
    // The second growth starts at 0.333 and adds the same 0.36 as the first, so it ends at 0.693,
    // again a little past its target of 0.666.
    EXPECT_NEAR(gold->RingFill(), 0.693f, 1e-3);

    Line(2)->ShowAnswer(true);
    ASSERT_TRUE(driver.StepUntil([&] { return gold->bonusState() == State::Finish; }, 1.0));
    // The cell counts as a flower cell as soon as it is finished, although its flower effect has
    // yet to appear.
    EXPECT_EQ(play->CollectFlowerCells(), std::vector<Cell*>{gold});
    ASSERT_TRUE(driver.StepUntil([&] { return gold->RingFill() >= 1.0f; }, 1.0));
    EXPECT_FALSE(Has(gold, CellEffectType::Flower));
    // The reward effect and the flower follow the full ring one after the other: the first is
    // there after 0.3 s, the second after 0.5 s.
    Wait(0.3);
    EXPECT_TRUE(Has(gold, CellEffectType::RewardAppear));
    Wait(0.2);
    EXPECT_TRUE(Has(gold, CellEffectType::Flower));
    Wait(3.0);
    EXPECT_TRUE(Has(gold, CellEffectType::Flower)) << "kept until the level ends";
    EXPECT_FALSE(gold->isCircleEnable);
}

// A word that misses an active cell breaks its chain: the bonus is
// recomputed from the lines left.
TEST_F(CellBonus, BrokenChainRecomputesTheBonus) {
    struct Case {
        const char* name;
        GameLevel level;
        std::pair<int, int> cell;
        ItemType before, after;
    };
    // Three open lines give gold, two give silver and one gives nothing. After the first solved
    // word the gold cell has two lines left and the silver cell one, which decides the kind each
    // gets when its chain breaks.
    const std::vector<Case> cases = {
        {"gold with two lines left turns silver",
         GoldLevel(true),
         {1, 1},
         ItemType::GoldFlower,
         ItemType::SilverKey},
        {"silver with one line left loses its bonus",
         MakeLevel(4, 3, {{"late", 0, 0, 0, {}}, {"tea", 2, 0, 5, {}}, {"xy", 0, 2, 0, {}}}),
         {2, 0},
         ItemType::SilverKey,
         ItemType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.level);
        Wait(1.0);
        Cell* cell = CellAt(c.cell.first, c.cell.second);
        ASSERT_EQ(cell->bonusType(), c.before);
        Solve(0, 3.0);
        ASSERT_EQ(cell->bonusState(), State::Active);
        // The last line of both levels misses the cell under test, so solving it is what breaks
        // the chain. In the second level XY lies on row 2 in columns 0 and 1, while the cell is at
        // (2, 0).
        Solve(play->lines.size() - 1, 3.0);
        EXPECT_EQ(cell->bonusType(), c.after);
        EXPECT_EQ(cell->bonusState(), State::Normal);
        EXPECT_FALSE(IsActive(cell));
        EXPECT_EQ(cell->Frame->SpriteName(),
                  c.after == ItemType::SilverKey ? "Sprit_bg_silver" : "Sprit_bg_normal");
    }
}

TEST_F(CellBonus, SilverWithoutCoinsStillFinishesButShowsNoActivation) {
    Build(MakeLevel(4, 3, {{"late", 0, 0, 0, {}}, {"tea", 2, 0, 5, {}}}));
    Wait(1.0);
    Cell* silver = CellAt(2, 0);
    ASSERT_EQ(silver->bonusType(), ItemType::SilverKey);
    ASSERT_EQ(silver->bonusCoins(), 0);
    bool sawActivation = false;
    Line(0)->ShowAnswer(true);
    // Looks at every frame, because an effect that comes and goes would be missed by one check at
    // the end.
    for (int i = 0; i < 150; ++i) {
        driver.Step();
        sawActivation = sawActivation || Has(silver, CellEffectType::ActiveLine) ||
                        Has(silver, CellEffectType::Active) || Has(silver, CellEffectType::StarPar);
    }
    EXPECT_EQ(silver->bonusState(), State::Active);
    EXPECT_FALSE(sawActivation);
    Solve(1, 3.0);
    EXPECT_EQ(silver->bonusState(), State::Finish);
}

TEST_F(CellBonus, SilverWithCoinsSparklesWhileActive) {
    Build(MakeLevel(4, 3, {{"late", 0, 0, 0, {}}, {"tea", 2, 0, 5, {}}}, {{15, 2, 0}}));
    Wait(1.0);
    Cell* silver = CellAt(2, 0);
    Solve(0, 3.0);
    EXPECT_TRUE(Has(silver, CellEffectType::StarPar));
    Solve(1, 3.0);
    // The sparkle belongs to the Active state and has to be gone once the last line finishes the
    // cell.
    EXPECT_FALSE(Has(silver, CellEffectType::StarPar));
    EXPECT_EQ(silver->bonusState(), State::Finish);
}

// While ActiveDelayTime starts at 0.6, the second cell activated by one word
// waits 0.4 s longer for its spark.
TEST_F(CellBonus, SparksOfOneWordAreStaggered) {
    // XB crosses ABCDE at (1, 1) and YD crosses it at (3, 1), so one word activates two silver
    // cells. Both need coins, since a silver cell without them shows no activation effect.
    const GameLevel level =
        MakeLevel(5, 3, {{"abcde", 0, 1, 0, {}}, {"xb", 1, 0, 5, {}}, {"yd", 3, 0, 5, {}}},
                  {{5, 1, 1}, {5, 3, 1}});
    // With frames of 5 ms the tolerance of 0.02 s below equals four frames.
    driver.SetFrameSeconds(0.005);
    Build(level);
    Wait(1.0);
    Cell* first = CellAt(1, 1);
    Cell* second = CellAt(3, 1);
    ASSERT_EQ(first->bonusType(), ItemType::SilverKey);
    ASSERT_EQ(second->bonusType(), ItemType::SilverKey);
    Line(0)->ShowAnswer(true);
    // A value of -1 means not seen yet, so each time is written once, on the first frame that
    // shows the event.
    double popInEnd = -1, firstSpark = -1, secondSpark = -1;
    const double start = Now();
    while (Now() - start < 2.5) {
        driver.Step();
        const double t = Now() - start;
        if (popInEnd < 0 && first->bonusState() == State::Active) {
            popInEnd = t;
        }
        if (firstSpark < 0 && Has(first, CellEffectType::ActiveLine)) {
            firstSpark = t;
        }
        if (secondSpark < 0 && Has(second, CellEffectType::ActiveLine)) {
            secondSpark = t;
        }
    }
    ASSERT_GT(popInEnd, 0);
    // Both times count from the frame in which the first cell turned Active, which keeps the
    // length of the letters' pop-in out of the result. The second spark comes at 0.6 + 0.4 = 1.0
    // s.
    EXPECT_NEAR(firstSpark - popInEnd, 0.6, 0.02);
    EXPECT_NEAR(secondSpark - popInEnd, 1.0, 0.02);
}

TEST_F(CellBonus, ReplayedLevelHasNoBonusAndBreaksVanishingCells) {
    // The saved maximum of 3 above the current level 1 marks a replay, and must be in place before
    // Build.
    GameLevelController::saveMaxLevel(3);
    GameLevelController::saveCurLevel(false, 1);
    Build(GoldLevel());
    Wait(1.0);
    Cell* gold = CellAt(1, 1);
    // This cell lies only on the first line, so it vanishes with that word and breaks. The cell at
    // (1, 1) still has two open lines and has to stay.
    Cell* plain = CellAt(0, 1);
    EXPECT_EQ(gold->bonusType(), ItemType::None);
    bool sawBreak = false;
    Line(0)->ShowAnswer(true);
    for (int i = 0; i < 120; ++i) {
        driver.Step();
        sawBreak = sawBreak || Has(plain, CellEffectType::Break);
        EXPECT_EQ(gold->bonusState(), State::Normal);
    }
    EXPECT_TRUE(sawBreak);
    EXPECT_FALSE(Has(gold, CellEffectType::Break));
}

TEST_F(CellBonus, GoldenFingerRevealsAHiddenLetterOnce) {
    // The list names visible letters by position counted from 1, so C is shown while A and T are
    // hidden.
    Build(MakeLevel(3, 1, {{"cat", 0, 0, 0, {1}}}));
    Wait(1.0);
    int finished = 0;
    for (Cell* c : Line(0)->cells) {
        // The callback stands for one used hammer; counting its calls shows which clicks were
        // consumed.
        c->OnHammerFinish = [&] { ++finished; };
    }
    Cell* shown = Line(0)->cells[0];
    shown->OnCellClicked();
    EXPECT_EQ(finished, 0) << "an already revealed cell consumes nothing";
    Cell* hidden = Line(0)->cells[1];
    hidden->OnCellClicked();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(hidden->isLetterShown());
    EXPECT_EQ(hidden->letterText->GetText(), "A");
    EXPECT_TRUE(Has(hidden, CellEffectType::Smash));
    // The cell is revealed by now, so a second click must not consume anything.
    hidden->OnCellClicked();
    EXPECT_EQ(finished, 1);
}

TEST_F(CellBonus, SavedStatesOfTheLastWordsCells) {
    Build(MakeLevel(4, 3, {{"late", 0, 0, 0, {}}, {"tea", 2, 0, 5, {}}}, {{15, 2, 0}}));
    Wait(1.0);
    Solve(0, 3.0);
    std::vector<Cell::SavedCellStruct> states;
    for (Cell* cell : Cell::ActiveCells()) {
        states.push_back(cell->GetSavedCellStruct());
    }
    // The plain cells have faded out of the list; the silver cell waits for TEA.
    EXPECT_EQ(states, (std::vector<Cell::SavedCellStruct>{{2, 0, 2}}));
}

TEST_F(CellBonus, RestoredActiveCellKeepsItsLetterAndStubs) {
    // Restores the level by hand instead of from the store: the line's progress is set between
    // loading and InitAfterBuild, the cell's own state after it.
    LoadOnly(MakeLevel(4, 3, {{"late", 0, 0, 0, {}}, {"tea", 2, 0, 5, {}}}, {{15, 2, 0}}));
    Line(0)->SetShownProgress("1111_1");
    play->InitAfterBuild();
    Cell* silver = CellAt(2, 0);
    silver->InitFromSavedState(static_cast<int>(ItemType::SilverKey));
    // The board lists active cells by index, not by pointer. The cell has to be entered here for
    // the list to agree with its restored state.
    GameLevelController::Instance().board.activeCells.push_back(silver->index);
    Wait(1.0);
    EXPECT_EQ(silver->bonusState(), State::Active);
    // LATE came back solved, which leaves TEA as the only open line.
    EXPECT_EQ(silver->ActiveCountLeft(), 1);
    EXPECT_EQ(silver->Frame->SpriteName(), "Sprit_bg_silver");
    EXPECT_TRUE(silver->Img_Stub__60->GetObject().ActiveSelf());
    EXPECT_TRUE(Has(silver, CellEffectType::StarPar)) << "an active silver cell sparkles";
    Solve(1, 3.0);
    EXPECT_EQ(silver->bonusState(), State::Finish);
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

// A finished bonus flies its reward to its counter, which then credits it.
TEST_F(CellBonus, FinishedBonusesPayTheirRewards) {
    struct Case {
        const char* name;
        int coins;
    };
    for (const Case& c : {Case{"silver with coins", 15}, Case{"silver without coins", 0}}) {
        SCOPED_TRACE(c.name);
        std::vector<WordConnect> coins;
        // The second case passes no coin entry at all, rather than an entry of zero coins.
        if (c.coins > 0) {
            coins.push_back({c.coins, 2, 0});
        }
        Build(MakeLevel(4, 3, {{"late", 0, 0, 0, {}}, {"tea", 2, 0, 5, {}}}, coins));
        Wait(1.0);
        Solve(0, 3.0);
        // The backpack is a single shared instance and keeps its coins from one case to the next,
        // so the test compares with the balance just before the last word.
        const std::int32_t before = BackpackManager::Instance().GetItemNum(ItemType::Coins);
        // One second is enough to solve TEA but too short for the coin to land; the longer wait
        // below covers the flight.
        Solve(1, 1.0);
        EXPECT_EQ(BackpackManager::Instance().GetItemNum(ItemType::Coins), before)
            << "paid only when the coin lands";
        Wait(4.0);
        EXPECT_EQ(BackpackManager::Instance().GetItemNum(ItemType::Coins), before + c.coins);
    }
}

TEST_F(CellBonus, OutsideDisappearModeTheFlowerFliesAtOnce) {
    // The switch is static and so holds for all lines at once; it is set before the level is
    // built.
    LineWord::CellNeedDisplear = false;
    Build(GoldLevel());
    Wait(1.0);
    const std::int32_t before = BackpackManager::Instance().GetItemNum(ItemType::GoldFlower);
    // These are the three lines through the gold cell, solved without a miss, so the chain stays
    // whole.
    for (std::size_t i = 0; i < 3; ++i) {
        Solve(i, 3.0);
    }
    Wait(2.0);
    Cell* gold = CellAt(1, 1);
    EXPECT_EQ(gold->bonusState(), Cell::BonusState::Finish);
    // With disappearing cells the flower would stay on the cell until the level ends; here it has
    // already flown and been credited.
    EXPECT_FALSE(gold->CellEffects.contains(CellEffectType::Flower));
    EXPECT_EQ(BackpackManager::Instance().GetItemNum(ItemType::GoldFlower), before + 1);
}

}  // namespace
}  // namespace boardtest
