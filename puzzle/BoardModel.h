// The rules of a level in play, as plain data: the board's cells and lines,
// which are solved, the silver and gold bonus states, the active cells, the
// reveal queue, and what the session derives from them (the line a word
// solves, the automatic answer, completion, hint targets, the saved
// progress). No scene objects: the level session owns the board of the level
// in play; the play screen's cells and lines hold an index into it and show
// it, so every rule here can be checked without a scene.
//
//     BoardModel board = BoardModel::Build(level);
//     const int line = board.FindCheckableLine("LATE");   // -1 when none
//     board.RevealLine(line);
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/BackpackManager.h"
#include "puzzle/GameLevel.h"

// The saved bonus state of one cell: its lattice position and its bonus type.
struct SavedCellStruct {
    int col = 0;
    int row = 0;
    int type = 0;
    bool operator==(const SavedCellStruct&) const = default;
};

enum class BonusState { Normal = 0, Active = 1, Finish = 2, WillGone = 3, Gone = 4 };

// A cell's bonus: its type, its state and how many lines through it are
// still to be solved in a row.
struct BonusProgress {
    BackpackManager::ItemType type = BackpackManager::ItemType::None;
    BonusState state = BonusState::Normal;
    int countLeft = 0;
    bool operator==(const BonusProgress&) const = default;
};

// What solving one line through a cell does to its bonus.
enum class BonusStep { None, Activate, Advance, Finish };

struct BoardCell {
    int col = 0;
    int row = 0;
    std::string letter;
    bool shown = false;
    // The lines through the cell that have not faded out of it, by line index.
    std::vector<int> lines;
    BonusProgress bonus;
    // Coins a silver cell pays, from the level's crossings.
    int coins = 0;
    // False on a replay: the cell never carries a bonus.
    bool canResponseBonus = true;
};

struct BoardLine {
    std::string answer;
    int direction = 0;
    // The cells that spell the answer, in order, by cell index.
    std::vector<int> cells;
    bool shown = false;
    bool shownFinish = false;
    bool checkable = true;
};

class BoardModel {
public:
    std::vector<BoardCell> cells;
    std::vector<BoardLine> lines;
    // Cells of the latest solved words and active bonus cells, in the order
    // they became active.
    std::vector<int> activeCells;
    // Gold cells whose flower has been collected, in collection order.
    std::vector<int> collectedFlowers;
    // Lines found complete during another line's reveal, waiting for their own.
    std::deque<int> showLineQueue;
    // A queued reveal is running.
    bool showNextLineStart = false;
    // The line whose reveal started last; -1 before any.
    int currentActiveLine = -1;

    // The level's board before play: a cell per distinct lattice position in
    // the order the words reach them, upper-cased letters, the crossings'
    // coins; nothing shown, no bonus yet.
    static BoardModel Build(const GameLevel& level);
    // The cell at a lattice position, or -1.
    int CellAt(int col, int row) const;

    // The first checkable line whose answer is the upper-cased word, or -1.
    int FindCheckableLine(std::string_view upperWord) const;
    // The line the automatic answer solves: an unsolved line through the
    // first active gold cell, else through the first active silver cell,
    // else the first unsolved answer; -1 when every line is solved.
    int AutoAnswerLine() const;
    // The first unsolved line other than `except`, or -1.
    int NextUnsolvedLine(int except) const;
    // Every line has finished its reveal.
    bool IsComplete() const;
    // The paid letter hint's line: the first unsolved line whose first letter
    // is hidden, else the first unsolved line; -1 when none.
    int LetterHintLine() const;
    // The automatic hint's next line given the current one: with no active
    // cell the first unsolved line (or -1), else the active-cell rule below.
    int NextHintLine(int current) const;
    // Through the first active gold cell with lines left, else the first such
    // silver cell: a rising diagonal over a falling one over a row, unsolved
    // ones only; `current` stays when every candidate is solved, -1 when no
    // such cell exists.
    int ActiveHintLine(int current) const;

    // ---- play: each changes the board before the views show it ----
    // Every cell of the line shows its letter.
    bool LettersShown(int line) const;
    // Every non-empty saved entry fits its line (its characters, "_", the
    // line flag); entries beyond the board's lines are not looked at.
    bool ProgressFits(const std::vector<std::string>& progress) const;
    // The letters a level shows from the start, by position from 1; only
    // the first seven positions count.
    void ShowVisibleLetters(int line, const std::vector<int>& positions);
    // One saved entry (its cells' flags, "_", its solved flag); false, with
    // nothing changed, when its length does not fit the line.
    bool SetShownProgress(int line, std::string_view progress);
    // Restored solved lines leave their cells, as their reveals would have.
    void DetachSolvedLines();
    // The line is solved and starts its reveal: every letter shows.
    void RevealLine(int line);
    // Every other line through the cell that is unsolved and now shows all its
    // letters is solved and queued for its reveal, once.
    void QueueCompletedLines(int cell, int except);
    // A letter revealed on its own (a hint, the golden finger); the line is
    // solved once all its letters show.
    void RevealLetter(int cell);
    void SolveIfLettersShown(int line);
    // The next queued line to reveal, taken off the queue; -1 when none.
    int TakeNextReveal();
    // The reveal of the line has ended.
    void FinishReveal(int line);
    // A solved line through the cell: its bonus steps on and the cell joins
    // the active cells; a finished gold cell's flower is collected.
    BonusStep ActivateFromLine(int cell);
    // The active cells that the line does not pass through.
    std::vector<int> CellsOffLine(int line) const;
    // The line's reveal leaves the cell; a cell with no line left leaves the
    // active cells.
    void FadeOutFromLine(int cell, int line);
    // A broken bonus chain: the cell's bonus restarts from its lines left and
    // the cell leaves the active cells; `hideLetter` hides its letter again.
    void BreakChain(int cell, bool hideLetter);
    // The cell's bonus when the board is built: none on a replay.
    void InitBonus(int cell);
    // A saved bonus: active while lines are left, finished otherwise.
    void RestoreBonus(int cell, int type);
    bool IsActive(int cell) const;

    // The active cells then the collected flowers, as saved.
    std::vector<SavedCellStruct> CrossStates() const;
    // One entry per line: its cells' shown flags, "_", its solved flag.
    std::vector<std::string> ShownProgress() const;
    // The distinct lengths (in characters) of the unsolved answers, first
    // seen first.
    std::vector<int> LengthsLeft() const;

    // The saved list as a JSON array of {"col", "row", "type"} objects.
    static std::string WriteCrossStates(const std::vector<SavedCellStruct>& states);
    // Nothing for an empty text or one that is not a JSON array; fields that
    // are missing or not integers read as 0.
    static std::optional<std::vector<SavedCellStruct>> ReadCrossStates(std::string_view text);

    // A cell's bonus when the board is built or its chain breaks: silver
    // where two unsolved lines cross, gold where three do, resting.
    static BonusProgress InitialBonus(std::size_t lineCount);
    // A line through the cell is solved: one line fewer to go; a resting
    // bonus activates, an active one advances or, with no line left,
    // finishes.
    static BonusStep SolveLineThrough(BonusProgress& bonus);

private:
    int FirstActiveCell(BackpackManager::ItemType bonus) const;
};
