/*
 * Builds one level, compares each line and cell view with the board entry that its index names,
 * then solves a word and checks that both sides changed together. The views hold indexes into the
 * board, so a wrong index would make them report another cell's state.
 */
#include <gtest/gtest.h>

#include "puzzle/GameLevelController.h"
#include "tests/board/BoardFixture.h"

namespace boardtest {
namespace {

using PlayBoardModel = BoardFixture;

// The views show the session's board by index: each must name the board's
// cell or line that it draws, and what the board changes, the views report.
TEST_F(PlayBoardModel, TheViewsShowTheSessionsBoard) {
    Build(GoldLevel(true));
    Wait(1.0);
    // Held by reference, so the checks after Solve see the changed board and not a copy from
    // before.
    const BoardModel& board = GameLevelController::Instance().board;
    ASSERT_EQ(board.lines.size(), 4u);
    // A cell shared by several lines exists once on both sides, so the counts must match.
    ASSERT_EQ(board.cells.size(), play->CellMap.size());
    for (std::size_t i = 0; i < play->lines.size(); ++i) {
        const LineWord* line = play->lines[i];
        EXPECT_EQ(line->index, static_cast<int>(i));
        EXPECT_EQ(line->answer, board.lines[i].answer);
        for (std::size_t k = 0; k < line->cells.size(); ++k) {
            EXPECT_EQ(line->cells[k]->index, board.lines[i].cells[k]) << i << " " << k;
        }
    }
    for (const auto& [key, cell] : play->CellMap) {
        const BoardCell& model = board.cells[static_cast<std::size_t>(cell->index)];
        EXPECT_EQ(model.col, cell->nCols);
        EXPECT_EQ(model.row, cell->nRows);
        EXPECT_EQ(model.letter, cell->letter);
    }
    EXPECT_EQ(board.lines[1].answer, "DBE");
    EXPECT_EQ(board.lines[1].direction, 4);
    Cell* gold = CellAt(1, 1);
    EXPECT_EQ(gold->lines(), (std::vector<LineWord*>{Line(0), Line(1), Line(2)}));
    EXPECT_EQ(gold->bonusType(), BackpackManager::ItemType::GoldFlower);
    EXPECT_TRUE(Cell::ActiveCells().empty());

    Solve(0, 3.0);
    EXPECT_TRUE(board.lines[0].shown);
    EXPECT_TRUE(board.lines[0].shownFinish);
    EXPECT_EQ(Cell::ActiveCells(), std::vector<Cell*>{gold}) << "the plain cells of ABC faded out";
    EXPECT_EQ(gold->bonusState(), BonusState::Active);
    EXPECT_EQ(gold->ActiveCountLeft(), 2);
    // A solved line drops out of the cell's list, which is why the count left is two.
    EXPECT_EQ(gold->lines(), (std::vector<LineWord*>{Line(1), Line(2)}));
    EXPECT_EQ(board.NextHintLine(-1), 1) << "the rising diagonal through the gold cell";
    // Column 1, row 1 and item type 1, the gold flower.
    EXPECT_EQ(board.CrossStates(), (std::vector<SavedCellStruct>{{1, 1, 1}}));
}

}  // namespace
}  // namespace boardtest
