#include <gtest/gtest.h>

#include "tests/board/BoardFixture.h"

namespace boardtest {
namespace {

using PlayBoardModel = BoardFixture;

// The session judges on the screen's description of its board: it must name
// the same cells, lines, crossings and bonus states as the views show.
TEST_F(PlayBoardModel, TheScreenDescribesItsBoardAsTheViewsShowIt) {
    Build(GoldLevel(true));
    Wait(1.0);
    BoardModel board = play->Board();
    ASSERT_EQ(board.lines.size(), 4u);
    ASSERT_EQ(board.cells.size(), play->CellMap.size());
    EXPECT_EQ(board.lines[1].answer, "DBE");
    EXPECT_EQ(board.lines[1].direction, 4);
    const BoardCell& gold = board.cells[static_cast<std::size_t>(board.lines[0].cells[1])];
    EXPECT_EQ(gold.col, 1);
    EXPECT_EQ(gold.row, 1);
    EXPECT_EQ(gold.letter, "B");
    EXPECT_EQ(gold.lines, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(gold.bonus.type, BackpackManager::ItemType::GoldFlower);
    EXPECT_TRUE(board.activeCells.empty());

    Solve(0, 3.0);
    board = play->Board();
    EXPECT_TRUE(board.lines[0].shown);
    EXPECT_TRUE(board.lines[0].shownFinish);
    ASSERT_EQ(board.activeCells.size(), 1u) << "the plain cells of ABC have faded out";
    const BoardCell& active = board.cells[static_cast<std::size_t>(board.activeCells[0])];
    EXPECT_EQ(active.bonus.state, BonusState::Active);
    EXPECT_EQ(active.bonus.countLeft, 2);
    EXPECT_EQ(active.lines, (std::vector<int>{1, 2}));
    EXPECT_EQ(board.NextHintLine(-1), 1) << "the rising diagonal through the gold cell";
    EXPECT_EQ(board.CrossStates(), (std::vector<SavedCellStruct>{{1, 1, 1}}));
}

}  // namespace
}  // namespace boardtest
