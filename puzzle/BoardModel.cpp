/*
 * Holds the board as two vectors, cells and lines, that point at each other by index, so a change
 * made through one line is at once visible to the lines crossing it. A line passes through two
 * flags: shown when it is solved, shownFinish when its reveal has ended, and only the second
 * counts towards completion. A cell's own line list shrinks as solved lines leave it, and the
 * bonus rules count what remains there. Restoring therefore has an order: saved progress first,
 * then DetachSolvedLines, then the bonuses. Lines completed by another line's letters wait in
 * showLineQueue until TakeNextReveal hands them out.
 */
#include "puzzle/BoardModel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "engine/io/Utf8.h"
#include "puzzle/LevelCells.h"
#include "puzzle/LevelProgress.h"

namespace {

using ItemType = BackpackManager::ItemType;

constexpr int kRising = 4;
constexpr int kFalling = 5;

// Converts without a check: -1, the "none" result of the search methods, would become a huge
// index, so it has to be ruled out before a call that takes a cell or line.
std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

// The first match wins, with connection2 searched before connection3; a position in neither list
// pays 0.
int CoinsAt(const GameLevel& level, int col, int row) {
    for (const std::vector<WordConnect>* list : {&level.connection2, &level.connection3}) {
        for (const WordConnect& c : *list) {
            if (c.x == col && c.y == row) {
                return c.coins;
            }
        }
    }
    return 0;
}

}  // namespace

namespace {

// A fresh value that keeps the storage of the list it had: a board rebuilt
// for every level then allocates almost nothing.
template <class T>
void ResetKeeping(T& item, std::vector<int> T::*list) {
    std::vector<int> kept = std::move(item.*list);
    kept.clear();
    // Every other field returns to its default, including canResponseBonus = true, so a replay has
    // to clear that flag again after each rebuild and before InitBonus.
    item = T{};
    item.*list = std::move(kept);
}

}  // namespace

BoardModel BoardModel::Build(const GameLevel& level) {
    BoardModel board;
    board.Rebuild(level);
    return board;
}

// Reuses the cells and lines of the previous board. While it runs, keys tells how many cells
// belong to the new board; entries of cells beyond that are leftovers until the final resize drops
// them.
void BoardModel::Rebuild(const GameLevel& level) {
    activeCells.clear();
    collectedFlowers.clear();
    showLineQueue.clear();
    showNextLineStart = false;
    currentActiveLine = -1;
    // Boards hold a few dozen cells: a scan of their keys beats a hash map.
    std::vector<int> keys;
    std::size_t letterBound = 0;
    for (const WordStruct& word : level.words) {
        // Counts bytes, which is enough for a reservation; the real number of cells is lower when
        // words cross or letters take several bytes.
        letterBound += word.word.size();
    }
    keys.reserve(letterBound);
    cells.reserve(letterBound);
    lines.resize(level.words.size());
    for (std::size_t k = 0; k < level.words.size(); ++k) {
        const WordStruct& word = level.words[k];
        BoardLine& line = lines[k];
        ResetKeeping(line, &BoardLine::cells);
        line.answer = engine::utf8::ToUpper(word.word);
        line.direction = word.direction;
        const std::vector<std::string> letters = engine::utf8::Split(line.answer);
        line.cells.reserve(letters.size());
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const CellPos at =
                LevelCells::LetterCell(word.x, word.y, word.direction, static_cast<int>(i));
            const int key = LevelCells::CellKey(at.x, at.y);
            const auto found = std::find(keys.begin(), keys.end(), key);
            // When the key is new, this equals the old size of keys, which is the index the new
            // cell gets. With CAT laid first and TOP starting on its T, CAT takes cells 0, 1, 2
            // and TOP takes 2, 3, 4: five cells, with cell 2 listing both lines.
            const int cellIndex = static_cast<int>(found - keys.begin());
            if (found == keys.end()) {
                keys.push_back(key);
                if (keys.size() > cells.size()) {
                    cells.emplace_back();
                }
                BoardCell& cell = cells[At(cellIndex)];
                ResetKeeping(cell, &BoardCell::lines);
                cell.col = at.x;
                cell.row = at.y;
                cell.letter = letters[i];
                cell.coins = CoinsAt(level, at.x, at.y);
                // No cell lies on more than the three directions' lines.
                cell.lines.reserve(3);
            }
            cells[At(cellIndex)].lines.push_back(static_cast<int>(k));
            line.cells.push_back(cellIndex);
        }
    }
    // Drops the cells left from a larger previous board; without it CellAt could find positions
    // that this level does not have.
    cells.resize(keys.size());
}

int BoardModel::CellAt(int col, int row) const {
    const auto found = std::find_if(cells.begin(), cells.end(), [&](const BoardCell& cell) {
        return cell.col == col && cell.row == row;
    });
    return found != cells.end() ? static_cast<int>(found - cells.begin()) : -1;
}

// Compares bytes exactly, so the word must be upper-cased the same way as the answers. Whether a
// line is already solved plays no part here, only its checkable flag.
int BoardModel::FindCheckableLine(std::string_view upperWord) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].answer == upperWord && lines[i].checkable) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int BoardModel::AutoAnswerLine() const {
    for (const ItemType bonus : {ItemType::GoldFlower, ItemType::SilverKey}) {
        const auto cell = std::find_if(activeCells.begin(), activeCells.end(), [&](int c) {
            return cells[static_cast<std::size_t>(c)].bonus.type == bonus;
        });
        if (cell == activeCells.end()) {
            continue;
        }
        // Only the first active cell of each bonus type is tried; if all its lines are solved, the
        // search moves on to the next type rather than to another cell of the same type.
        for (const int line : cells[static_cast<std::size_t>(*cell)].lines) {
            if (!lines[static_cast<std::size_t>(line)].shown) {
                return line;
            }
        }
    }
    // A repeated answer counts once: its first line stands for all of them.
    for (const BoardLine& line : lines) {
        const auto first = std::find_if(lines.begin(), lines.end(), [&line](const BoardLine& l) {
            return l.answer == line.answer;
        });
        if (!first->shown) {
            return static_cast<int>(first - lines.begin());
        }
    }
    return -1;
}

int BoardModel::NextUnsolvedLine(int except) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].shown && static_cast<int>(i) != except) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Tests shownFinish, not shown, so a level whose last word is solved stays incomplete until
// FinishReveal is called for that line.
bool BoardModel::IsComplete() const {
    return std::all_of(lines.begin(), lines.end(),
                       [](const BoardLine& line) { return line.shownFinish; });
}

int BoardModel::LetterHintLine() const {
    const auto firstLetterShown = [this](const BoardLine& line) {
        return !line.cells.empty() && cells[static_cast<std::size_t>(line.cells.front())].shown;
    };
    const auto fresh = std::find_if(lines.begin(), lines.end(), [&](const BoardLine& line) {
        return !line.shown && !firstLetterShown(line);
    });
    if (fresh != lines.end()) {
        return static_cast<int>(fresh - lines.begin());
    }
    return NextUnsolvedLine(-1);
}

// `current` matters only while cells are active. If none of the active cells carries a gold or
// silver bonus with lines left, the result is -1 even though unsolved lines may remain.
int BoardModel::NextHintLine(int current) const {
    return activeCells.empty() ? NextUnsolvedLine(-1) : ActiveHintLine(current);
}

int BoardModel::FirstActiveCell(ItemType bonus) const {
    const auto found = std::find_if(activeCells.begin(), activeCells.end(), [&](int c) {
        const BoardCell& cell = cells[static_cast<std::size_t>(c)];
        return cell.bonus.type == bonus && !cell.lines.empty();
    });
    return found != activeCells.end() ? *found : -1;
}

int BoardModel::ActiveHintLine(int current) const {
    int cell = FirstActiveCell(ItemType::GoldFlower);
    if (cell < 0) {
        cell = FirstActiveCell(ItemType::SilverKey);
    }
    if (cell < 0) {
        return -1;
    }
    int horizontal = -1;
    int falling = -1;
    int rising = -1;
    for (const int line : cells[static_cast<std::size_t>(cell)].lines) {
        const int direction = lines[static_cast<std::size_t>(line)].direction;
        // Any direction other than 4 or 5 lands in the horizontal slot.
        int& slot = direction == kRising ? rising : (direction == kFalling ? falling : horizontal);
        slot = line;
    }
    // Later candidates win: a rising diagonal over a falling one over a row.
    for (const int candidate : {horizontal, falling, rising}) {
        if (candidate >= 0 && !lines[static_cast<std::size_t>(candidate)].shown) {
            current = candidate;
        }
    }
    return current;
}

bool BoardModel::LettersShown(int line) const {
    const std::vector<int>& spelled = lines[At(line)].cells;
    return std::all_of(spelled.begin(), spelled.end(),
                       [this](int c) { return cells[At(c)].shown; });
}

bool BoardModel::ProgressFits(const std::vector<std::string>& progress) const {
    for (std::size_t k = 0; k < progress.size() && k < lines.size(); ++k) {
        // The two extra characters are the "_" and the line flag, so a line of four cells needs an
        // entry of six. An empty entry passes as "nothing saved".
        if (!progress[k].empty() &&
            engine::utf8::Length(progress[k]) != lines[k].cells.size() + 2) {
            return false;
        }
    }
    return true;
}

// Changes cells only: a line whose letters all become visible here is not marked solved. On an
// eight-letter line, positions 1 and 8 show just the first letter.
void BoardModel::ShowVisibleLetters(int line, const std::vector<int>& positions) {
    constexpr int kMaxVisiblePosition = 7;
    const std::vector<int>& spelled = lines[At(line)].cells;
    for (const int position : positions) {
        if (position >= 1 && position <= kMaxVisiblePosition &&
            position <= static_cast<int>(spelled.size())) {
            cells[At(spelled[At(position - 1)])].shown = true;
        }
    }
}

bool BoardModel::SetShownProgress(int line, std::string_view progress) {
    BoardLine& target = lines[At(line)];
    const auto entry = LevelProgress::DecodeLine(progress, target.cells.size());
    if (!entry) {
        return false;
    }
    target.shown = entry->lineShown;
    // A restored line has no reveal to wait for, so it counts as finished at once; otherwise
    // IsComplete could never become true for it.
    target.shownFinish = target.shown;
    for (std::size_t i = 0; i < target.cells.size(); ++i) {
        // Flags only ever turn a cell on. A crossing cell may already be shown through another
        // line, and an entry must not hide it again.
        if (entry->cellShown[i]) {
            cells[At(target.cells[i])].shown = true;
        }
    }
    return true;
}

void BoardModel::DetachSolvedLines() {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].shown) {
            continue;
        }
        for (const int c : lines[i].cells) {
            std::erase(cells[At(c)].lines, static_cast<int>(i));
        }
    }
}

void BoardModel::RevealLine(int line) {
    BoardLine& revealed = lines[At(line)];
    revealed.shown = true;
    currentActiveLine = line;
    for (const int c : revealed.cells) {
        cells[At(c)].shown = true;
    }
}

void BoardModel::QueueCompletedLines(int cell, int except) {
    for (const int other : cells[At(cell)].lines) {
        if (other == except || lines[At(other)].shown || !LettersShown(other)) {
            continue;
        }
        // Marked solved right away, before its own reveal, so that a later call for another cell
        // of the same line skips it.
        lines[At(other)].shown = true;
        if (std::find(showLineQueue.begin(), showLineQueue.end(), other) == showLineQueue.end()) {
            showLineQueue.push_back(other);
        }
    }
}

void BoardModel::RevealLetter(int cell) {
    cells[At(cell)].shown = true;
}

// Sets only the solved flag; the line is neither queued nor finished, so its reveal still has to
// be started and ended separately.
void BoardModel::SolveIfLettersShown(int line) {
    if (LettersShown(line)) {
        lines[At(line)].shown = true;
    }
}

// showNextLineStart stays true after the last queued line is taken and turns false only on the
// next call, which finds the queue empty and returns -1.
int BoardModel::TakeNextReveal() {
    showNextLineStart = !showLineQueue.empty();
    if (!showNextLineStart) {
        return -1;
    }
    const int next = showLineQueue.front();
    showLineQueue.pop_front();
    return next;
}

void BoardModel::FinishReveal(int line) {
    lines[At(line)].shownFinish = true;
}

// Cells without a bonus join the active cells too. A gold cell on three lines returns Activate,
// Advance and Finish as its lines are solved, and the last step records its flower.
BonusStep BoardModel::ActivateFromLine(int cell) {
    BoardCell& target = cells[At(cell)];
    const BonusStep step = SolveLineThrough(target.bonus);
    if (!IsActive(cell)) {
        activeCells.push_back(cell);
    }
    if (step == BonusStep::Finish && target.bonus.type == ItemType::GoldFlower) {
        collectedFlowers.push_back(cell);
    }
    return step;
}

// Returns a separate list, so the caller can break or fade each cell while activeCells shrinks. It
// reads the lines still attached to a cell, so call it before the line fades out: afterwards the
// line's own cells would count as off it.
std::vector<int> BoardModel::CellsOffLine(int line) const {
    std::vector<int> off;
    for (const int c : activeCells) {
        const std::vector<int>& through = cells[At(c)].lines;
        if (std::find(through.begin(), through.end(), line) == through.end()) {
            off.push_back(c);
        }
    }
    return off;
}

void BoardModel::FadeOutFromLine(int cell, int line) {
    std::vector<int>& through = cells[At(cell)].lines;
    std::erase(through, line);
    if (through.empty()) {
        std::erase(activeCells, cell);
    }
}

// The bonus restarts from the lines still attached, so its type can change: a gold cell that one
// line has already left has two lines and comes back as silver with countLeft 2. Solved flags of
// lines through the cell stay as they are even when its letter is hidden.
void BoardModel::BreakChain(int cell, bool hideLetter) {
    if (hideLetter) {
        cells[At(cell)].shown = false;
    }
    InitBonus(cell);
    std::erase(activeCells, cell);
}

void BoardModel::InitBonus(int cell) {
    BoardCell& target = cells[At(cell)];
    if (!target.canResponseBonus) {
        // State and count can stay as they were, because SolveLineThrough returns before reading
        // the state when the type is None.
        target.bonus.type = ItemType::None;
        return;
    }
    target.bonus = InitialBonus(target.lines.size());
}

// Only the type is saved; count and state are derived from the attached lines. A gold cell with
// one of three lines solved and detached gets countLeft 2 and Active, just as in live play, so the
// next line gives Advance. The cell is not added to activeCells or collectedFlowers here.
void BoardModel::RestoreBonus(int cell, int type) {
    BoardCell& target = cells[At(cell)];
    target.bonus.type = static_cast<ItemType>(type);
    target.bonus.countLeft = static_cast<int>(target.lines.size());
    target.bonus.state = target.lines.empty() ? BonusState::Finish : BonusState::Active;
}

bool BoardModel::IsActive(int cell) const {
    return std::find(activeCells.begin(), activeCells.end(), cell) != activeCells.end();
}

// A finished gold cell stays active until its last line fades out, so until then it appears in
// both lists and is saved twice.
std::vector<SavedCellStruct> BoardModel::CrossStates() const {
    std::vector<SavedCellStruct> states;
    states.reserve(activeCells.size() + collectedFlowers.size());
    for (const std::vector<int>* list : {&activeCells, &collectedFlowers}) {
        for (const int c : *list) {
            const BoardCell& cell = cells[static_cast<std::size_t>(c)];
            states.push_back({cell.col, cell.row, static_cast<int>(cell.bonus.type)});
        }
    }
    return states;
}

// Entries carry no line identity: the position in the list is what ties an entry to its line.
std::vector<std::string> BoardModel::ShownProgress() const {
    std::vector<std::string> entries;
    entries.reserve(lines.size());
    for (const BoardLine& line : lines) {
        std::vector<bool> cellsShown;
        cellsShown.reserve(line.cells.size());
        for (const int c : line.cells) {
            cellsShown.push_back(cells[static_cast<std::size_t>(c)].shown);
        }
        entries.push_back(LevelProgress::EncodeLine(cellsShown, line.shown));
    }
    return entries;
}

std::vector<int> BoardModel::LengthsLeft() const {
    std::vector<int> lengths;
    for (const BoardLine& line : lines) {
        const int length = static_cast<int>(engine::utf8::Length(line.answer));
        if (!line.shown && std::find(lengths.begin(), lengths.end(), length) == lengths.end()) {
            lengths.push_back(length);
        }
    }
    return lengths;
}

std::string BoardModel::WriteCrossStates(const std::vector<SavedCellStruct>& states) {
    // Starting from an explicit array makes an empty list dump as "[]" rather than "null", so
    // ReadCrossStates returns an empty list for it instead of nothing.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SavedCellStruct& saved : states) {
        list.push_back({{"col", saved.col}, {"row", saved.row}, {"type", saved.type}});
    }
    return list.dump();
}

std::optional<std::vector<SavedCellStruct>> BoardModel::ReadCrossStates(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // With exceptions turned off, malformed text yields a discarded value, which is not an array
    // and so takes the same path as any other wrong type.
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array()) {
        engine::log::Debug("crossing states are not a list: {}", text);
        return std::nullopt;
    }
    std::vector<SavedCellStruct> states;
    for (const auto& entry : parsed) {
        const auto number = [&entry](const char* name) {
            // An entry that is not an object is kept as a state of three zeros rather than
            // skipped, so the result has as many states as the array has entries.
            const auto field = entry.is_object() ? entry.find(name) : entry.end();
            return field != entry.end() && field->is_number_integer() ? field->get<int>() : 0;
        };
        states.push_back({number("col"), number("row"), number("type")});
    }
    return states;
}

// Zero, one or more than three lines give no bonus, though countLeft still records the number.
BonusProgress BoardModel::InitialBonus(std::size_t lineCount) {
    const ItemType type = lineCount == 2   ? ItemType::SilverKey
                          : lineCount == 3 ? ItemType::GoldFlower
                                           : ItemType::None;
    return {type, BonusState::Normal, static_cast<int>(lineCount)};
}

BonusStep BoardModel::SolveLineThrough(BonusProgress& bonus) {
    // The count drops before any other test, also for a cell without a bonus. A silver cell goes
    // from 2 to 1 on Activate and from 1 to 0 on Finish, with no Advance between.
    bonus.countLeft -= 1;
    if (bonus.type == ItemType::None) {
        return BonusStep::None;
    }
    switch (bonus.state) {
        case BonusState::Normal:
            bonus.state = BonusState::Active;
            return BonusStep::Activate;
        case BonusState::Active:
            if (bonus.countLeft > 0) {
                return BonusStep::Advance;
            }
            bonus.state = BonusState::Finish;
            return BonusStep::Finish;
        // A bonus that is finished or on its way out no longer reacts to solved lines.
        default:
            return BonusStep::None;
    }
}
