/*
 * Exercises the board rules without a screen, on boards wired by hand with MakeBoard or built from
 * a GameLevel. Lines and cells refer to each other by index, so a change to a shared cell can
 * complete another line or move a bonus on. The early tests set flags directly and ask for the
 * next line to solve or hint; the later ones go through the reveal calls. Bonus results depend on
 * the order of those calls, which SolveAsRevealed keeps in one place.
 */
#include "puzzle/BoardModel.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using ItemType = BackpackManager::ItemType;

// One line of a hand-made board. The direction is 0 along a row, 5 for a falling diagonal and 4
// for a rising one. The cell indices are in spelling order, and an index used by two specs makes a
// crossing.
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
        // Read before the line is appended, so it equals the new line's own index.
        const int index = static_cast<int>(board.lines.size());
        BoardLine& line = board.lines.emplace_back();
        line.answer = spec.answer;
        line.direction = spec.direction;
        line.cells = spec.cells;
        for (const int c : spec.cells) {
            // Grows the board when an index lies past its end; skipped indices hold default cells
            // until a line names them. The reference to the cell is taken after this, because a
            // resize may move the cells.
            if (board.cells.size() <= static_cast<std::size_t>(c)) {
                board.cells.resize(static_cast<std::size_t>(c) + 1);
            }
            BoardCell& cell = board.cells[static_cast<std::size_t>(c)];
            // The column is just the index, not a place on a real grid; tests that care about
            // positions set their own.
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
    // Sets the type alone. The state and the count of lines left come from InitBonus or
    // RestoreBonus in the tests that need them.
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
    // With equal answers the lowest index wins for as long as that line is checkable, and only
    // then does the second one answer.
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
    // A line has two flags: shown once it is solved, and shownFinish once its reveal has ended.
    // Completion waits for the second.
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
    // The number of lines through a cell fixes its bonus: two give silver, three give gold, one or
    // four give none. Gold counts 3, 2, 1, 0 through Activate, Advance and Finish. The silver and
    // gold rows end with one solve more than there are lines, which yields None and takes the
    // count to -1.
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
        // The count starts at the number of lines even for a cell that carries no bonus.
        EXPECT_EQ(bonus, (BonusProgress{c.type, BonusState::Normal, static_cast<int>(c.lines)}));
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(BoardModel::SolveLineThrough(bonus), c.steps[i]) << "line " << i;
            EXPECT_EQ(bonus.countLeft, static_cast<int>(c.lines) - static_cast<int>(i) - 1);
        }
    }
    BonusProgress gold = BoardModel::InitialBonus(3);
    BoardModel::SolveLineThrough(gold);
    EXPECT_EQ(gold.state, BonusState::Active);
    // Advance moves the count but not the state; a gold cell stays Active from its first solved
    // line until its last.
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
    // The argument is the present hint line, and it is handed back when the bonus cell has no
    // unsolved line to offer.
    EXPECT_EQ(board.NextHintLine(3), 3) << "every line through the cell solved: no change";

    board.cells[2].lines.clear();
    EXPECT_EQ(board.NextHintLine(3), -1) << "a bonus cell with no line left does not count";
    board.cells[2].bonus.type = ItemType::None;
    board.cells[2].lines = {0, 1, 2};
    EXPECT_EQ(board.ActiveHintLine(0), -1) << "no active bonus cell clears the hint line";
}

TEST(BoardModelTest, SavedCellStatesListActiveCellsThenFlowersAndRoundTrip) {
    BoardModel board = GoldBoard();
    // Gives the cells positions that differ from their indices, so the saved records can be seen
    // to hold column and row.
    board.cells[5].col = 7;
    board.cells[5].row = 3;
    board.cells[2].row = 1;
    board.activeCells = {5, 2};
    board.collectedFlowers = {2};
    const std::vector<SavedCellStruct> states = board.CrossStates();
    // Active cells come first in their own order, 5 then 2, followed by the flowers. Cell 2 is in
    // both lists and is written twice. Type is 0 for the plain cell and 1 for the gold one.
    EXPECT_EQ(states, (std::vector<SavedCellStruct>{{7, 3, 0}, {2, 1, 1}, {2, 1, 1}}));

    const std::string text = BoardModel::WriteCrossStates(states);
    EXPECT_EQ(text, R"([{"col":7,"row":3,"type":0},{"col":2,"row":1,"type":1},)"
                    R"({"col":2,"row":1,"type":1}])");
    EXPECT_EQ(BoardModel::ReadCrossStates(text), states);
    // An empty list reads back as an empty list, which is distinct from the nullopt that
    // unreadable text gives.
    EXPECT_EQ(BoardModel::ReadCrossStates(BoardModel::WriteCrossStates({})),
              std::vector<SavedCellStruct>{});
}

TEST(BoardModelTest, MalformedSavedCellStatesAreAbsentOrZero) {
    // Text that is no complete JSON array gives nullopt: the empty text, an object, and an array
    // cut short.
    EXPECT_EQ(BoardModel::ReadCrossStates(""), std::nullopt);
    EXPECT_EQ(BoardModel::ReadCrossStates("{\"col\":1}"), std::nullopt);
    EXPECT_EQ(BoardModel::ReadCrossStates("[{\"col\":"), std::nullopt);
    // Inside an array nothing is dropped. A string, a fraction or a missing field reads as 0, and
    // the bare 4 still takes a place as a record of zeros.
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

// LATE along row 0 and TEA falling from its T (2, 0); the crossing pays 15.
GameLevel LateTeaLevel() {
    GameLevel level;
    level.width = 4;
    level.height = 3;
    // Each word gives its text, then start column, row and direction: "tea" starts at column 2 of
    // row 0 and falls.
    level.words = {{"late", 0, 0, 0, {}}, {"tea", 2, 0, 5, {}}};
    // Here the coins come first, then column and row: 15 coins at (2, 0).
    level.connection2 = {{15, 2, 0}};
    return level;
}

TEST(BoardModelTest, TheBoardIsBuiltFromTheLevelWithSharedCrossings) {
    const BoardModel board = BoardModel::Build(LateTeaLevel());
    ASSERT_EQ(board.lines.size(), 2u);
    // Four letters and three make seven, less the shared T: LATE takes cells 0 to 3, and TEA
    // reuses 2 and adds 4 and 5.
    ASSERT_EQ(board.cells.size(), 6u) << "the crossing T is one cell";
    // Building upper-cases the level's words. FindCheckableLine does not upper-case its word, so a
    // caller must pass capitals.
    EXPECT_EQ(board.lines[0].answer, "LATE");
    EXPECT_EQ(board.lines[0].cells, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(board.lines[1].cells, (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(board.lines[1].direction, 5);
    const BoardCell& crossing = board.cells[2];
    EXPECT_EQ(crossing.letter, "T");
    EXPECT_EQ(crossing.lines, (std::vector<int>{0, 1}));
    EXPECT_EQ(crossing.coins, 15);
    EXPECT_EQ(board.cells[0].coins, 0);
    EXPECT_EQ(board.CellAt(2, 0), 2);
    EXPECT_EQ(board.CellAt(9, 9), -1);
    // Odd rows sit half a cell on: the falling diagonal steps on every second row.
    EXPECT_EQ(board.cells[4].col, 2);
    // TEA runs (2, 0), (2, 1), (3, 2): the column stays on the step to an odd row and grows on the
    // step to an even one.
    EXPECT_EQ(board.cells[4].row, 1);
    EXPECT_EQ(board.cells[5].col, 3);
    EXPECT_EQ(board.cells[5].row, 2);

    GameLevel danish;
    danish.words = {{"æble", 0, 0, 0, {}}};
    const BoardModel letters = BoardModel::Build(danish);
    // The Æ takes two bytes in UTF-8, so splitting by bytes would give five cells; upper-casing
    // has to handle it as well.
    ASSERT_EQ(letters.cells.size(), 4u) << "one cell per character";
    EXPECT_EQ(letters.cells[0].letter, "Æ");
    EXPECT_EQ(letters.lines[0].answer, "ÆBLE");
}

TEST(BoardModelTest, SavedProgressFitsItsLineOrChangesNothing) {
    BoardModel board = BoardModel::Build(LateTeaLevel());
    using Record = std::vector<std::string>;
    EXPECT_TRUE(board.ProgressFits(Record{"1111_1", "100_0"}));
    // An empty entry fits a line of any length, and entries beyond the last line are not checked.
    EXPECT_TRUE(board.ProgressFits(Record{"", "100_0", "an entry past the board"}));
    EXPECT_FALSE(board.ProgressFits(Record{"1111_1", "10_0"}));
    EXPECT_FALSE(board.ProgressFits(Record{"11111_1"}));
    EXPECT_FALSE(board.SetShownProgress(1, "10_0")) << "one flag short";
    EXPECT_FALSE(board.SetShownProgress(1, "1000_0")) << "one flag over";
    // Both refusals came before any change: the "1" that leads each entry has not shown the T.
    EXPECT_FALSE(board.cells[2].shown);
    EXPECT_TRUE(board.SetShownProgress(1, "100_0"));
    EXPECT_TRUE(board.cells[2].shown);
    EXPECT_FALSE(board.lines[1].shown);
    // A line saved as solved gets both flags at once, so it counts as finished without a reveal
    // being played.
    EXPECT_TRUE(board.SetShownProgress(0, "1111_1"));
    EXPECT_TRUE(board.lines[0].shown && board.lines[0].shownFinish);
    // Removes solved lines from the cells' lists only. The line keeps its own cells, which is why
    // ShownProgress below still writes LATE in full.
    board.DetachSolvedLines();
    EXPECT_EQ(board.cells[2].lines, std::vector<int>{1}) << "the solved row has left the crossing";
    EXPECT_TRUE(board.cells[0].lines.empty());
    EXPECT_EQ(board.ShownProgress(), (std::vector<std::string>{"1111_1", "100_0"}));
}

TEST(BoardModelTest, LettersShownFromTheStartOrByAHint) {
    BoardModel board = BoardModel::Build(LateTeaLevel());
    // Of these positions only 2 and 4 lie within LATE, and they show cells 1 and 3; 0, 5 and 9 are
    // passed over without harm to the rest.
    board.ShowVisibleLetters(0, {0, 2, 4, 5, 9});
    EXPECT_FALSE(board.cells[0].shown) << "positions count from 1";
    EXPECT_TRUE(board.cells[1].shown);
    EXPECT_TRUE(board.cells[3].shown);
    EXPECT_FALSE(board.cells[2].shown);
    GameLevel longWord;
    longWord.words = {{"abcdefghi", 0, 0, 0, {}}};
    BoardModel eight = BoardModel::Build(longWord);
    // Position 7 is cell 6. Position 8 is ignored although the word has nine letters.
    eight.ShowVisibleLetters(0, {7, 8});
    EXPECT_TRUE(eight.cells[6].shown);
    EXPECT_FALSE(eight.cells[7].shown) << "only the first seven positions count";

    board.RevealLetter(0);
    // Cells 0, 1 and 3 are shown by now, so one hidden letter is enough to keep the line unsolved.
    board.SolveIfLettersShown(0);
    EXPECT_FALSE(board.lines[0].shown) << "the T is still hidden";
    board.RevealLetter(2);
    board.SolveIfLettersShown(0);
    EXPECT_TRUE(board.lines[0].shown);
    EXPECT_FALSE(board.lines[0].shownFinish) << "solved, its reveal still to come";
}

TEST(BoardModelTest, ALineCompletedByAnotherRevealIsQueuedOnce) {
    BoardModel board = BoardModel::Build(LateTeaLevel());
    // Shows the E and the A of TEA beforehand, so that the shared T is all it lacks.
    board.cells[4].shown = true;
    board.cells[5].shown = true;
    board.RevealLine(0);
    EXPECT_EQ(board.currentActiveLine, 0);
    EXPECT_TRUE(board.LettersShown(1)) << "LATE's T was TEA's last hidden letter";
    board.QueueCompletedLines(2, 0);
    // The first call marked TEA as shown and queued it; the repeat finds it already shown and adds
    // nothing, so it is not revealed twice.
    board.QueueCompletedLines(2, 0);
    EXPECT_TRUE(board.lines[1].shown);
    EXPECT_EQ(board.showLineQueue, std::deque<int>{1});
    // Taking a line empties the queue and raises showNextLineStart; the next call finds nothing,
    // returns -1 and lowers the flag again.
    EXPECT_EQ(board.TakeNextReveal(), 1);
    EXPECT_TRUE(board.showNextLineStart);
    EXPECT_EQ(board.TakeNextReveal(), -1);
    EXPECT_FALSE(board.showNextLineStart);
    // Both lines are shown, but neither reveal has been reported as finished yet.
    EXPECT_FALSE(board.IsComplete());
    board.FinishReveal(0);
    board.FinishReveal(1);
    EXPECT_TRUE(board.IsComplete());
}

// Solves a line as its reveal does: its letters show, each of its cells
// takes a step, the cells it misses break their chains once it has faded out.
std::vector<BonusStep> SolveAsRevealed(BoardModel& board, int line) {
    board.RevealLine(line);
    // A copy of the line's cells, so the loops below walk a fixed list while the calls change the
    // board.
    const std::vector<int> spelled = board.lines[static_cast<std::size_t>(line)].cells;
    std::vector<BonusStep> steps;
    for (const int c : spelled) {
        // Steps are kept in spelling order, so front() is the step of the word's first cell.
        steps.push_back(board.ActivateFromLine(c));
    }
    // Gathered before the fade-out, which itself changes the active cells.
    const std::vector<int> broken = board.CellsOffLine(board.currentActiveLine);
    for (const int c : spelled) {
        board.FadeOutFromLine(c, line);
    }
    for (const int c : broken) {
        board.BreakChain(c, false);
    }
    return steps;
}

BoardModel ReadyGoldBoard() {
    BoardModel board = GoldBoard();
    // InitBonus derives each cell's bonus from its lines: cell 2 has three and becomes gold with 3
    // left, cells with a single line get none.
    for (std::size_t c = 0; c < board.cells.size(); ++c) {
        board.InitBonus(static_cast<int>(c));
    }
    return board;
}

TEST(BoardModelTest, AGoldChainActivatesAdvancesAndCollectsItsFlower) {
    BoardModel board = ReadyGoldBoard();
    EXPECT_EQ(board.cells[2].bonus, (BonusProgress{ItemType::GoldFlower, BonusState::Normal, 3}));
    EXPECT_EQ(board.cells[0].bonus.type, ItemType::None);

    EXPECT_EQ(SolveAsRevealed(board, 0),
              (std::vector<BonusStep>{BonusStep::None, BonusStep::None, BonusStep::Activate,
                                      BonusStep::None}));
    EXPECT_EQ(board.activeCells, std::vector<int>{2}) << "the plain cells faded out with LATE";
    EXPECT_EQ(board.cells[2].lines, (std::vector<int>{1, 2}));
    // TEA and ATE both start at cell 2, so front() is the gold cell's step; the count goes from 2
    // to 1 here and to 0 with ATE.
    EXPECT_EQ(SolveAsRevealed(board, 1).front(), BonusStep::Advance);
    EXPECT_TRUE(board.collectedFlowers.empty());
    EXPECT_EQ(SolveAsRevealed(board, 2).front(), BonusStep::Finish);
    EXPECT_EQ(board.collectedFlowers, std::vector<int>{2});
    EXPECT_TRUE(board.activeCells.empty()) << "no line is left through the cell";
}

TEST(BoardModelTest, AWordMissingAnActiveCellBreaksItsChain) {
    BoardModel board = ReadyGoldBoard();
    SolveAsRevealed(board, 0);
    SolveAsRevealed(board, 3);
    EXPECT_TRUE(board.activeCells.empty()) << "EAT missed the gold cell";
    EXPECT_EQ(board.cells[2].bonus, (BonusProgress{ItemType::SilverKey, BonusState::Normal, 2}))
        << "restarted from the two lines left: a silver crossing now";
    // Two lines left means Activate then Finish, with no Advance between, and the same words that
    // would have earned a flower now do not.
    EXPECT_EQ(SolveAsRevealed(board, 1).front(), BonusStep::Activate);
    EXPECT_EQ(SolveAsRevealed(board, 2).front(), BonusStep::Finish);
    EXPECT_TRUE(board.collectedFlowers.empty()) << "a silver cell pays coins, not a flower";

    // Reveals EAT again so that cell 8 starts out shown, then makes it active by hand for the
    // break below.
    board.RevealLine(3);
    board.activeCells = {8};
    // Passing true hides the letter again as well as ending the chain.
    board.BreakChain(8, true);
    EXPECT_FALSE(board.cells[8].shown) << "a crossing letter hidden again";
    EXPECT_TRUE(board.activeCells.empty());

    BoardModel replay = GoldBoard();
    // With this flag off InitBonus clears the gold type set by GoldBoard, although three lines
    // still cross the cell.
    replay.cells[2].canResponseBonus = false;
    replay.InitBonus(2);
    EXPECT_EQ(replay.cells[2].bonus.type, ItemType::None) << "a replay carries no bonus";
}

TEST(BoardModelTest, ASavedBonusIsActiveWhileLinesAreLeft) {
    BoardModel board = GoldBoard();
    // Restoring goes straight to Active, where InitBonus would start at Normal; the count is taken
    // from the lines still through the cell.
    board.RestoreBonus(2, static_cast<int>(ItemType::GoldFlower));
    EXPECT_EQ(board.cells[2].bonus, (BonusProgress{ItemType::GoldFlower, BonusState::Active, 3}));
    board.cells[5].lines.clear();
    board.RestoreBonus(5, static_cast<int>(ItemType::SilverKey));
    // With no line left the saved type is kept, but the state is Finish and the count 0.
    EXPECT_EQ(board.cells[5].bonus, (BonusProgress{ItemType::SilverKey, BonusState::Finish, 0}));
}
