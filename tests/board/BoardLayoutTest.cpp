/*
 * Lays out small levels on the play screen and checks the result: which cells words share, where
 * cells sit, when they appear, which stubs they show and what remains after a rebuild. Most tests
 * use the level from LateTea, in which two words cross, and look cells up by column and row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/CellPoolManager.h"
#include "board/LineWordPoolManager.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/board/BoardFixture.h"

namespace boardtest {
namespace {

using BoardLayout = BoardFixture;

// LATE fills row 0 and TEA falls from its T through (2, 1) to (3, 2), giving 4 + 3 - 1 = 6 cells.
// The first letter of LATE starts visible, and the connection puts 10 coins on the crossing at
// column 2, row 0.
GameLevel LateTea() {
    return MakeLevel(4, 3, {{"late", 0, 0, 0, {1}}, {"tea", 2, 0, 5, {}}}, {{10, 2, 0}});
}

TEST_F(BoardLayout, CrossingWordsShareOneCell) {
    Build(LateTea());
    ASSERT_EQ(play->lines.size(), 2u);
    EXPECT_EQ(play->CellMap.size(), 6u);
    Cell* t = CellAt(2, 0);
    ASSERT_NE(t, nullptr);
    // Compares pointers: both lines must hold the very same cell, not two cells at one place.
    EXPECT_EQ(Line(0)->cells[2], t);
    EXPECT_EQ(Line(1)->cells[0], t);
    ASSERT_EQ(t->lines().size(), 2u);
    EXPECT_EQ(t->lines()[0], Line(0));
    EXPECT_EQ(t->lines()[1], Line(1));
    // Levels are given in lower case, but the board holds upper-case letters.
    EXPECT_EQ(t->letter, "T");
    EXPECT_EQ(t->bonusType(), BackpackManager::ItemType::SilverKey);
    EXPECT_EQ(t->bonusCoins(), 10);
    EXPECT_EQ(Line(0)->answer, "LATE");
    EXPECT_TRUE(Line(0)->cells[0]->isLetterShown());
    EXPECT_EQ(CellAt(3, 2)->letter, "A");
}

TEST_F(BoardLayout, BoardFitsTheContainerAndCellsSitOnTheirLatticeCentres) {
    // Six columns, five rows in 600 × 500: the worked example.
    Build(MakeLevel(6, 5, {{"planet", 0, 0, 0, {}}, {"pears", 0, 0, 5, {}}}));
    EXPECT_NEAR(play->scale, 1.2371f, 1e-4);
    EXPECT_NEAR(play->WordRegionOffset.x, 0.0f, 1e-4);
    EXPECT_NEAR(play->WordRegionOffset.y, 0.5584f, 1e-4);
    EXPECT_FLOAT_EQ(Cell::LineScale, play->scale);
    BoardFit fit{play->scale, {play->WordRegionOffset.x, play->WordRegionOffset.y}};
    for (const auto& [key, cell] : play->CellMap) {
        // Brings the cell's position into the container's local space, the space in which
        // CellCentre gives its result for the same scale and offset.
        const engine::Vec3 at = play->rt->InverseTransformPoint(cell->GetObject().Position());
        const BoardPoint expected = BoardGeometry::CellCentre(cell->nCols, cell->nRows, fit);
        EXPECT_NEAR(at.x, expected.x, 1e-2) << key;
        EXPECT_NEAR(at.y, expected.y, 1e-2) << key;
    }
}

TEST_F(BoardLayout, LettersAreCharactersNotBytes) {
    // In UTF-8 æ takes two bytes, so the word has five bytes but four letters. Splitting by bytes
    // would make a fifth cell and could not raise æ to Æ.
    Build(MakeLevel(4, 1, {{"æble", 0, 0, 0, {1}}}));
    ASSERT_EQ(Line(0)->numLetters, 4);
    EXPECT_EQ(Line(0)->answer, "ÆBLE");
    EXPECT_EQ(Line(0)->cells[0]->letter, "Æ");
    EXPECT_EQ(Line(0)->cells[0]->letterText->GetText(), "Æ");
    EXPECT_EQ(play->GetGameLevelOffset().y, 0.0f) << "the word reaches the right edge";
}

TEST_F(BoardLayout, DiagonalLettersUseTheStartRowParity) {
    Build(MakeLevel(3, 4, {{"abcd", 0, 3, 4, {}}}));
    // Going up from an odd row moves one column right, and going up from an even row keeps the
    // column: (0, 3) leads to (1, 2), then (1, 1), then (2, 0).
    const std::vector<std::pair<int, int>> cells = {{0, 3}, {1, 2}, {1, 1}, {2, 0}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(Line(0)->cells[i], CellAt(cells[i].first, cells[i].second)) << i;
    }
}

// Cells appear one after another from 0.4 s, at most 0.03 s apart.
TEST_F(BoardLayout, AppearanceSchedule) {
    struct Case {
        GameLevel level;
        double step;
    };
    // Twenty cells use a shorter step than ten. The last of ten appears at 0.4 + 9 × 0.03 = 0.67 s
    // and the last of twenty at 0.4 + 19 × 0.02 = 0.78 s, both well inside the 1.2 s watched.
    const std::vector<Case> cases = {
        {MakeLevel(10, 1, {{"abcdefghij", 0, 0, 0, {}}}), 0.03},
        {MakeLevel(10, 3, {{"abcdefghij", 0, 0, 0, {}}, {"klmnopqrst", 0, 2, 0, {}}}), 0.02},
    };
    // Frames of 2 ms, because a time is only noticed at the end of a frame and the tolerance is 5
    // ms.
    driver.SetFrameSeconds(0.002);
    for (const Case& c : cases) {
        Build(c.level);
        const double start = Now();
        // A cell that never appears keeps -1 and fails the comparison below.
        std::vector<double> shown(play->CellMap.size(), -1.0);
        while (Now() - start < 1.2) {
            driver.Step();
            std::size_t k = 0;
            // The map's own order is the expected order of appearance, so k counts along it.
            for (const auto& [key, cell] : play->CellMap) {
                if (shown[k] < 0 && cell->Frame->GetObject().ActiveSelf()) {
                    shown[k] = Now() - start;
                }
                ++k;
            }
        }
        for (std::size_t k = 0; k < shown.size(); ++k) {
            EXPECT_NEAR(shown[k], 0.4 + c.step * static_cast<double>(k), 0.005) << k;
        }
    }
}

TEST_F(BoardLayout, FullySolvedCellStaysHiddenOnlyInDisappearMode) {
    for (bool disappear : {true, false}) {
        SCOPED_TRACE(disappear);
        // The flag is static and outlives the board; with false as the last round it is left off
        // afterwards.
        LineWord::CellNeedDisplear = disappear;
        LoadOnly(LateTea());
        // The four ones mark every letter of LATE as shown. This has to happen between loading and
        // InitAfterBuild, which then treats the line as solved.
        Line(0)->SetShownProgress("1111_1");
        play->InitAfterBuild();
        Wait(1.0);
        Cell* l = CellAt(0, 0);  // only LATE passes through it
        Cell* t = CellAt(2, 0);  // TEA is still open
        EXPECT_EQ(l->Frame->GetObject().ActiveSelf(), !disappear);
        EXPECT_TRUE(t->Frame->GetObject().ActiveSelf());
        EXPECT_EQ(l->letterText->GetText(), "L");
        // The solved line has left the shared cell in both modes, and only TEA still holds it.
        EXPECT_EQ(t->lines().size(), 1u);
    }
}

TEST_F(BoardLayout, StubsPointAlongUnsolvedLinesExceptAtTheirEnds) {
    Build(LateTea());
    Cell* t = CellAt(2, 0);
    // T lies in the middle of LATE and at the start of TEA, so the stubs along the row and down
    // the falling diagonal show; no rising word passes through it.
    EXPECT_TRUE(t->Img_Stub_0->GetObject().ActiveSelf());
    EXPECT_TRUE(t->Img_Stub__60->GetObject().ActiveSelf());
    EXPECT_FALSE(t->Img_Stub_60->GetObject().ActiveSelf());
    Cell* e = CellAt(3, 0);  // LATE ends here
    EXPECT_FALSE(e->Img_Stub_0->GetObject().ActiveSelf());
}

TEST_F(BoardLayout, RebuildingLeavesNothingBehind) {
    const GameLevel big =
        MakeLevel(10, 3, {{"abcdefghij", 0, 0, 0, {}}, {"klmnopqrst", 0, 2, 0, {}}});
    const GameLevel small = LateTea();
    // Alternating 20 and 6 cells makes the pools both take cells back and hand them out again.
    for (const GameLevel* level : {&big, &small, &big, &small}) {
        Build(*level);
        Wait(0.1);
        CellPoolManager& cells = CellPoolManager::Instance();
        LineWordPoolManager& lines = LineWordPoolManager::Instance();
        // Every cell ever made is either idle in the pool or on the current board; a cell lost in
        // a rebuild would break the sum.
        EXPECT_EQ(cells.IdleCount() + play->CellMap.size(), cells.MadeCount());
        EXPECT_EQ(lines.IdleCount() + play->lines.size(), lines.MadeCount());
        // Every object under the board container belongs to the board.
        std::set<const engine::Object*> onBoard;
        for (LineWord* line : play->lines) {
            onBoard.insert(&line->GetObject());
        }
        for (std::size_t i = 0; i < play->rt->ChildCount(); ++i) {
            // Only line objects are in the set, so a leftover line or a cell attached straight to
            // the container fails here.
            EXPECT_TRUE(onBoard.count(&play->rt->Child(i))) << i;
        }
        for (const auto& [key, cell] : play->CellMap) {
            EXPECT_TRUE(cell->GetObject().ActiveInHierarchy());
        }
    }
    // After four builds the counts equal the needs of the big board alone, so later builds reused
    // pooled objects instead of making new ones.
    EXPECT_EQ(CellPoolManager::Instance().MadeCount(), 20u);
    EXPECT_EQ(LineWordPoolManager::Instance().MadeCount(), 2u);
}

}  // namespace
}  // namespace boardtest
