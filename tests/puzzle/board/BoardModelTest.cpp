#include "puzzle/BoardModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ItemType = BackpackManager::ItemType;

struct LineSpec {
    std::string answer;
    int direction;
    std::vector<int> cells;
};

// A board from its lines: one cell per distinct index, each knowing the
// lines through it; letters are not needed by the rules.
BoardModel MakeBoard(const std::vector<LineSpec>& specs) {
    BoardModel board;
    for (const LineSpec& spec : specs) {
        const int index = static_cast<int>(board.lines.size());
        BoardLine& line = board.lines.emplace_back();
        line.answer = spec.answer;
        line.direction = spec.direction;
        line.cells = spec.cells;
        for (const int c : spec.cells) {
            if (board.cells.size() <= static_cast<std::size_t>(c)) {
                board.cells.resize(static_cast<std::size_t>(c) + 1);
            }
            BoardCell& cell = board.cells[static_cast<std::size_t>(c)];
            cell.col = c;
            cell.lines.push_back(index);
        }
    }
    return board;
}

// LATE along a row (cells 0-3) crossed at cell 2 by TEA falling (2, 4, 5) and
// by ATE rising (2, 6, 7): cell 2 is gold, the others plain.
BoardModel GoldBoard() {
    BoardModel board = MakeBoard({{"LATE", 0, {0, 1, 2, 3}},
                                  {"TEA", 5, {2, 4, 5}},
                                  {"ATE", 4, {2, 6, 7}},
                                  {"EAT", 0, {8, 9, 10}}});
    board.cells[2].bonus.type = ItemType::GoldFlower;
    return board;
}

TEST(BoardModelTest, AWordSolvesTheFirstCheckableLineWithItsAnswer) {
    struct Case {
        const char* name;
        std::string word;
        std::vector<bool> checkable;
        int expected;
    };
    const std::vector<Case> cases = {
        {"an answer", "TEA", {true, true, true, true}, 1},
        {"not on the board", "TAE", {true, true, true, true}, -1},
        {"lower case is not upper-cased here", "tea", {true, true, true, true}, -1},
        {"a line that is not checkable", "TEA", {true, false, true, true}, -1},
        {"the empty word", "", {true, true, true, true}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardModel board = GoldBoard();
        for (std::size_t i = 0; i < c.checkable.size(); ++i) {
            board.lines[i].checkable = c.checkable[i];
        }
        EXPECT_EQ(board.FindCheckableLine(c.word), c.expected);
    }
    BoardModel twice = MakeBoard({{"AB", 0, {0, 1}}, {"AB", 0, {2, 3}}});
    EXPECT_EQ(twice.FindCheckableLine("AB"), 0) << "a solved first line still answers";
    twice.lines[0].checkable = false;
    EXPECT_EQ(twice.FindCheckableLine("AB"), 1);
}

TEST(BoardModelTest, TheAutomaticAnswerFollowsActiveGoldThenSilverThenBoardOrder) {
    BoardModel board = GoldBoard();
    EXPECT_EQ(board.AutoAnswerLine(), 0) << "nothing active: the first unsolved line";

    board.cells.push_back({});
    board.cells.back().bonus.type = ItemType::SilverKey;
    board.cells.back().lines = {3};
    board.activeCells = {11, 2};
    board.lines[0].shown = true;
    EXPECT_EQ(board.AutoAnswerLine(), 1) << "gold before silver, whatever the active order";

    board.activeCells = {11};
    EXPECT_EQ(board.AutoAnswerLine(), 3);

    BoardModel repeated = MakeBoard({{"AB", 0, {0, 1}}, {"CD", 0, {2, 3}}, {"AB", 0, {4, 5}}});
    repeated.lines[0].shown = true;
    EXPECT_EQ(repeated.AutoAnswerLine(), 1) << "the second AB counts as solved with the first";
    repeated.lines[1].shown = true;
    EXPECT_EQ(repeated.AutoAnswerLine(), -1);
}

TEST(BoardModelTest, TheLevelIsCompleteWhenEveryRevealHasFinished) {
    BoardModel board = GoldBoard();
    EXPECT_FALSE(board.IsComplete());
    for (BoardLine& line : board.lines) {
        line.shown = true;
    }
    EXPECT_FALSE(board.IsComplete()) << "solved but still revealing";
    for (BoardLine& line : board.lines) {
        line.shownFinish = true;
    }
    EXPECT_TRUE(board.IsComplete());
    EXPECT_TRUE(BoardModel{}.IsComplete()) << "a board with no lines has nothing left";
    EXPECT_EQ(board.NextUnsolvedLine(-1), -1);
}

TEST(BoardModelTest, BonusStatesFollowTheLinesSolvedInARow) {
    struct Case {
        std::size_t lines;
        ItemType type;
        std::vector<BonusStep> steps;
    };
    const std::vector<Case> cases = {
        {0, ItemType::None, {}},
        {1, ItemType::None, {BonusStep::None}},
        {2, ItemType::SilverKey, {BonusStep::Activate, BonusStep::Finish, BonusStep::None}},
        {3,
         ItemType::GoldFlower,
         {BonusStep::Activate, BonusStep::Advance, BonusStep::Finish, BonusStep::None}},
        {4, ItemType::None, {BonusStep::None, BonusStep::None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        BonusProgress bonus = BoardModel::InitialBonus(c.lines);
        EXPECT_EQ(bonus, (BonusProgress{c.type, BonusState::Normal, static_cast<int>(c.lines)}));
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(BoardModel::SolveLineThrough(bonus), c.steps[i]) << "line " << i;
            EXPECT_EQ(bonus.countLeft, static_cast<int>(c.lines) - static_cast<int>(i) - 1);
        }
    }
    BonusProgress gold = BoardModel::InitialBonus(3);
    BoardModel::SolveLineThrough(gold);
    EXPECT_EQ(gold.state, BonusState::Active);
    BoardModel::SolveLineThrough(gold);
    EXPECT_EQ(gold.state, BonusState::Active);
    BoardModel::SolveLineThrough(gold);
    EXPECT_EQ(gold.state, BonusState::Finish);
}

TEST(BoardModelTest, TheLetterHintPrefersALineWithItsFirstLetterHidden) {
    BoardModel board = GoldBoard();
    EXPECT_EQ(board.LetterHintLine(), 0);
    board.cells[0].shown = true;
    EXPECT_EQ(board.LetterHintLine(), 1);
    board.cells[2].shown = true;
    EXPECT_EQ(board.LetterHintLine(), 3);
    board.cells[8].shown = true;
    EXPECT_EQ(board.LetterHintLine(), 0) << "every first letter shown: the first unsolved line";
    for (BoardLine& line : board.lines) {
        line.shown = true;
    }
    EXPECT_EQ(board.LetterHintLine(), -1);
}

TEST(BoardModelTest, TheHintLineFollowsTheFirstActiveBonusCell) {
    BoardModel board = GoldBoard();
    EXPECT_EQ(board.NextHintLine(-1), 0) << "nothing active: the first unsolved line";

    board.activeCells = {0, 2};
    EXPECT_EQ(board.NextHintLine(-1), 2) << "a rising diagonal over a falling one over a row";
    board.lines[2].shown = true;
    EXPECT_EQ(board.NextHintLine(-1), 1);
    board.lines[1].shown = true;
    EXPECT_EQ(board.NextHintLine(-1), 0);
    board.lines[0].shown = true;
    EXPECT_EQ(board.NextHintLine(3), 3) << "every line through the cell solved: no change";

    board.cells[2].lines.clear();
    EXPECT_EQ(board.NextHintLine(3), -1) << "a bonus cell with no line left does not count";
    board.cells[2].bonus.type = ItemType::None;
    board.cells[2].lines = {0, 1, 2};
    EXPECT_EQ(board.ActiveHintLine(0), -1) << "no active bonus cell clears the hint line";
}

TEST(BoardModelTest, SavedCellStatesListActiveCellsThenFlowersAndRoundTrip) {
    BoardModel board = GoldBoard();
    board.cells[5].col = 7;
    board.cells[5].row = 3;
    board.cells[2].row = 1;
    board.activeCells = {5, 2};
    board.collectedFlowers = {2};
    const std::vector<SavedCellStruct> states = board.CrossStates();
    EXPECT_EQ(states, (std::vector<SavedCellStruct>{{7, 3, 0}, {2, 1, 1}, {2, 1, 1}}));

    const std::string text = BoardModel::WriteCrossStates(states);
    EXPECT_EQ(text, R"([{"col":7,"row":3,"type":0},{"col":2,"row":1,"type":1},)"
                    R"({"col":2,"row":1,"type":1}])");
    EXPECT_EQ(BoardModel::ReadCrossStates(text), states);
    EXPECT_EQ(BoardModel::ReadCrossStates(BoardModel::WriteCrossStates({})),
              std::vector<SavedCellStruct>{});
}

TEST(BoardModelTest, MalformedSavedCellStatesAreAbsentOrZero) {
    EXPECT_EQ(BoardModel::ReadCrossStates(""), std::nullopt);
    EXPECT_EQ(BoardModel::ReadCrossStates("{\"col\":1}"), std::nullopt);
    EXPECT_EQ(BoardModel::ReadCrossStates("[{\"col\":"), std::nullopt);
    EXPECT_EQ(BoardModel::ReadCrossStates(R"([{"col":"2","row":3.5}, 4, {"type":2}])"),
              (std::vector<SavedCellStruct>{{0, 0, 0}, {0, 0, 0}, {0, 0, 2}}));
}

TEST(BoardModelTest, ShownProgressAndTheLengthsLeft) {
    BoardModel board =
        MakeBoard({{"ÅBEN", 0, {0, 1, 2, 3}}, {"ÆG", 5, {1, 4}}, {"NÅL", 0, {3, 5, 6}}});
    board.cells[1].shown = true;
    board.lines[1].shown = true;
    EXPECT_EQ(board.ShownProgress(), (std::vector<std::string>{"0100_0", "10_1", "000_0"}));
    EXPECT_EQ(board.LengthsLeft(), (std::vector<int>{4, 3}))
        << "in characters, solved ones left out";
}

}  // namespace
