/*
 * Grows crossword boards on a lattice with three word directions, by repeated random attempts.
 * PlaceWords runs the attempts on one reused Board and keeps the best-scoring result. An attempt
 * puts the first word in the middle and then joins each further word where BestPlacement finds the
 * best crossing. Board::Fits judges a placement and Board::Put writes it without checking again,
 * so Put must follow a successful Fits on the same board state. ToLayout finally turns the lattice
 * cells into columns and rows counted from zero.
 */
#include "tools/levels/Layout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>

#include "tools/levels/Random.h"

namespace wordtool::levels {
namespace {

// Axial lattice coordinates: a translation is plain addition, so boards grow
// freely from the middle of the grid and are moved to (0, 0) at the end.
constexpr int32_t kGrid = 96;
constexpr int32_t kOrigin = kGrid / 2;
constexpr int32_t kMaxSpan = 14;  // columns or rows a board may span
constexpr double kTouchCost = 3.0;

// The index in kSteps, not the code, is what placements and the direction bits of a Cell use. The
// code goes just into the finished layout.
struct Step {
    int32_t dq;
    int32_t dr;
    int32_t code;
};
// Horizontal, rising (up-right) and falling (down-right) in axial steps.
constexpr std::array<Step, 3> kSteps = {
    {{1, 0, WordStruct::kHorizontal}, {1, -1, WordStruct::kRising}, {0, 1, WordStruct::kFalling}}};

// A letter of 0 marks a free cell. Directions 0b101 means that a horizontal and a falling word
// cross here; since each direction is used once, at most three words share a cell.
struct Cell {
    char32_t letter = 0;
    uint8_t directions = 0;  // bit per step index occupying the cell
    bool blocked = false;    // just before or after a word: stays empty
};

// Rounds down for negative values too: -3 gives -2, where plain division would give -1.
int32_t FloorHalf(int32_t v) {
    return v >= 0 ? v / 2 : -((1 - v) / 2);
}

// Offset column of an axial cell, odd rows shifted right.
int32_t Column(int32_t q, int32_t r) {
    // Each row lies half a cell further right than the one above it, so a falling line from (2, 4)
    // has the columns 4, 4 and 5 in rows 4, 5 and 6.
    return q + FloorHalf(r);
}

// The caller sets q, r and step for the word's first letter; Fits fills in the rest. After a
// failed Fits the counts mean nothing.
struct Placement {
    int32_t q = 0;
    int32_t r = 0;
    int32_t step = 0;
    int32_t crossings = 0;
    int32_t triples = 0;
    double score = 0;
};

// A word that is on the board, given by its index in the request's word list.
struct Placed {
    size_t word;
    int32_t q;
    int32_t r;
    int32_t step;
};

class Board {
public:
    Board() : m_cells(static_cast<size_t>(kGrid * kGrid)) {}

    void Clear() {
        // Resets just the cells that were written, not all 9216. A crossing cell is listed more
        // than once, which does no harm.
        for (int32_t index : m_touched) {
            m_cells[static_cast<size_t>(index)] = Cell{};
        }
        m_touched.clear();
        m_letters.clear();
        // Reversed extremes, so that the first letter put on the board sets all four bounds.
        m_minRow = m_minCol = INT32_MAX;
        m_maxRow = m_maxCol = INT32_MIN;
    }

    bool Empty() const { return m_letters.empty(); }
    // Cell indices in the order the letters were placed, each cell once. Q and R turn them back
    // into coordinates.
    const std::vector<int32_t>& Letters() const { return m_letters; }

    const Cell& At(int32_t q, int32_t r) const { return m_cells[Index(q, r)]; }
    // Leaves a border one cell wide, so the neighbours of an inside cell can be read without a
    // check of their own.
    static bool Inside(int32_t q, int32_t r) {
        return q >= 1 && r >= 1 && q < kGrid - 1 && r < kGrid - 1;
    }
    static int32_t Q(int32_t index) { return index % kGrid; }
    static int32_t R(int32_t index) { return index / kGrid; }

    // Whether the word fits at (q, r) along the step; fills the counts.
    bool Fits(const std::u32string& word, Placement& p) const {
        const Step s = kSteps[static_cast<size_t>(p.step)];
        const int32_t n = static_cast<int32_t>(word.size());
        const int32_t endQ = p.q + s.dq * (n - 1);
        const int32_t endR = p.r + s.dr * (n - 1);
        // The word is a straight line and the allowed area a rectangle in q and r, so testing the
        // cells just beyond both ends covers all the letters between them.
        if (!Inside(p.q - s.dq, p.r - s.dr) || !Inside(endQ + s.dq, endR + s.dr)) {
            return false;
        }
        // A letter directly before or after would join up with this word and make it read as a
        // longer one.
        if (At(p.q - s.dq, p.r - s.dr).letter != 0 || At(endQ + s.dq, endR + s.dr).letter != 0) {
            return false;
        }
        p.crossings = p.triples = 0;
        int32_t touches = 0;
        int32_t minRow = m_minRow, maxRow = m_maxRow, minCol = m_minCol, maxCol = m_maxCol;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t q = p.q + s.dq * i;
            const int32_t r = p.r + s.dr * i;
            const Cell& cell = At(q, r);
            if (cell.letter == 0) {
                if (cell.blocked) {
                    return false;
                }
                touches += Touches(q, r, s);
            } else {
                // A filled cell must hold the same letter, and no word may already run through it
                // in this direction. The second test keeps two words from overlapping along one
                // line.
                if (cell.letter != word[static_cast<size_t>(i)] ||
                    (cell.directions & (1u << p.step)) != 0) {
                    return false;
                }
                ++p.crossings;
                // Two words already cross here, so this one makes it a triple.
                p.triples += std::popcount(cell.directions) == 2 ? 1 : 0;
            }
            minRow = std::min(minRow, r);
            maxRow = std::max(maxRow, r);
            minCol = std::min(minCol, Column(q, r));
            maxCol = std::max(maxCol, Column(q, r));
        }
        const int32_t rows = maxRow - minRow + 1;
        const int32_t cols = maxCol - minCol + 1;
        if (rows > kMaxSpan || cols > kMaxSpan) {
            return false;
        }
        const int32_t grownArea = rows * cols - Area();
        // A triple counts as a crossing as well, so it brings 40 in all. One plain crossing that
        // grows the board from 20 cells to 5 rows by 6 columns scores 10 - 6 - 2 = 2. The last
        // term favours square boards.
        p.score =
            10.0 * p.crossings + 30.0 * p.triples - 0.6 * grownArea - 2.0 * std::abs(rows - cols);
        return true;
    }

    // Letters beside a new cell off the word's own line: they make the board
    // read as a jumble.
    int32_t Touches(int32_t q, int32_t r, Step own) const {
        int32_t count = 0;
        for (const Step& s : kSteps) {
            if (s.dq == own.dq && s.dr == own.dr) {
                continue;
            }
            count += At(q + s.dq, r + s.dr).letter != 0 ? 1 : 0;
            count += At(q - s.dq, r - s.dr).letter != 0 ? 1 : 0;
        }
        return count;
    }

    // Also blocks the cell before and after the word, so that later words cannot lengthen it by
    // accident. Fits has made sure that both are empty.
    void Put(const std::u32string& word, const Placement& p) {
        const Step s = kSteps[static_cast<size_t>(p.step)];
        const int32_t n = static_cast<int32_t>(word.size());
        Block(p.q - s.dq, p.r - s.dr);
        Block(p.q + s.dq * n, p.r + s.dr * n);
        for (int32_t i = 0; i < n; ++i) {
            const int32_t q = p.q + s.dq * i;
            const int32_t r = p.r + s.dr * i;
            Cell& cell = Touch(q, r);
            // A crossing keeps its letter and is not listed again; it just gains a direction bit.
            if (cell.letter == 0) {
                cell.letter = word[static_cast<size_t>(i)];
                m_letters.push_back(static_cast<int32_t>(Index(q, r)));
            }
            cell.directions = static_cast<uint8_t>(cell.directions | (1u << p.step));
            m_minRow = std::min(m_minRow, r);
            m_maxRow = std::max(m_maxRow, r);
            m_minCol = std::min(m_minCol, Column(q, r));
            m_maxCol = std::max(m_maxCol, Column(q, r));
        }
    }

    int32_t Area() const {
        // The test for an empty board comes first because the starting bounds would overflow in
        // the subtraction.
        return Empty() ? 0 : (m_maxRow - m_minRow + 1) * (m_maxCol - m_minCol + 1);
    }

private:
    static size_t Index(int32_t q, int32_t r) { return static_cast<size_t>(r * kGrid + q); }

    // All writes to cells must go through here, or Clear would leave them behind for the next
    // attempt.
    Cell& Touch(int32_t q, int32_t r) {
        m_touched.push_back(static_cast<int32_t>(Index(q, r)));
        return m_cells[Index(q, r)];
    }

    void Block(int32_t q, int32_t r) { Touch(q, r).blocked = true; }

    std::vector<Cell> m_cells;
    std::vector<int32_t> m_touched;
    std::vector<int32_t> m_letters;
    int32_t m_minRow = INT32_MAX, m_maxRow = INT32_MIN, m_minCol = INT32_MAX, m_maxCol = INT32_MIN;
};

// Every way the word can cross the board; the best by score, ties and near
// ties broken at random so that attempts differ.
std::optional<Placement> BestPlacement(const Board& board, const std::u32string& word,
                                       Random& random) {
    std::optional<Placement> best;
    const int32_t n = static_cast<int32_t>(word.size());
    for (int32_t index : board.Letters()) {
        const int32_t q = Board::Q(index);
        const int32_t r = Board::R(index);
        const Cell& cell = board.At(q, r);
        for (int32_t j = 0; j < n; ++j) {
            if (word[static_cast<size_t>(j)] != cell.letter) {
                continue;
            }
            for (int32_t step = 0; step < 3; ++step) {
                // Skips directions in use before the costlier Fits, which would refuse them too.
                if ((cell.directions & (1u << step)) != 0) {
                    continue;
                }
                const Step s = kSteps[static_cast<size_t>(step)];
                Placement p;
                p.step = step;
                // Steps back j letters from the shared cell to the word's start. For the letter at
                // j = 2 on a rising line through (48, 48), the word starts at (46, 50).
                p.q = q - s.dq * j;
                p.r = r - s.dr * j;
                if (!board.Fits(word, p)) {
                    continue;
                }
                // With Unit between 0 and 1 this adds less than half the worth of one crossing, so
                // it mainly decides between close scores. A placement crossing two letters is
                // found once from each and gets two draws.
                p.score += 4.0 * random.Unit();
                if (!best || p.score > best->score) {
                    best = p;
                }
            }
        }
    }
    return best;
}

// The order in which one attempt tries the words: the first word, then the
// rest shuffled with a pull towards the front of the list.
std::vector<size_t> AttemptOrder(size_t count, Random& random) {
    std::vector<std::pair<double, size_t>> keyed;
    for (size_t i = 1; i < count; ++i) {
        // With Unit between 0 and 1, word 1 gets a key from 0.3 to 1.7 and word 10 one from 3 to
        // 17, so word 1 stays ahead of word 10 while near neighbours often swap.
        keyed.emplace_back(static_cast<double>(i) * (0.3 + 1.4 * random.Unit()), i);
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<size_t> order = {0};
    for (const auto& [key, index] : keyed) {
        order.push_back(index);
    }
    return order;
}

// Returns the words in the order they were placed, possibly fewer than the target or the minimum;
// PlaceWords decides whether that is enough. The request needs at least one word.
std::vector<Placed> Attempt(const LayoutRequest& request, Board& board, Random& random) {
    board.Clear();
    std::vector<Placed> placed;
    const auto order = AttemptOrder(request.words.size(), random);
    const int32_t firstStep = static_cast<int32_t>(random.Below(3));
    Placement first;
    first.step = firstStep;
    // Starts half a word's length before the middle: 8 letters start at q = 44.
    first.q = kOrigin - static_cast<int32_t>(request.words[0].size()) / 2;
    first.r = kOrigin;
    if (!board.Fits(request.words[0], first)) {
        return placed;
    }
    board.Put(request.words[0], first);
    placed.push_back({0, first.q, first.r, first.step});
    std::vector<size_t> skipped;
    // A word that crosses nothing at first may find a shared letter once more words are down, so
    // the skipped ones get a second pass. Those that fail again are dropped.
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<size_t> queue =
            pass == 0 ? std::vector<size_t>(order.begin() + 1, order.end()) : skipped;
        skipped.clear();
        for (size_t index : queue) {
            // The first word counts towards the target, and the rest of the queue is left unused
            // once it is reached.
            if (static_cast<int32_t>(placed.size()) >= request.target) {
                return placed;
            }
            const auto& word = request.words[index];
            auto p = BestPlacement(board, word, random);
            if (!p) {
                skipped.push_back(index);
                continue;
            }
            board.Put(word, *p);
            placed.push_back({index, p->q, p->r, p->step});
        }
    }
    return placed;
}

BoardLayout ToLayout(const LayoutRequest& request, const std::vector<Placed>& placed,
                     const Board& board) {
    // The top row must be known before any column is computed, because a column depends on whether
    // its row is odd. In a falling word from (40, 47), both first cells have column 40 once rows
    // count from 0; the grid's own rows would give 63 and 64.
    int32_t minR = INT32_MAX;
    for (int32_t index : board.Letters()) {
        minR = std::min(minR, Board::R(index));
    }
    int32_t minCol = INT32_MAX;
    for (int32_t index : board.Letters()) {
        minCol = std::min(minCol, Column(Board::Q(index), Board::R(index) - minR));
    }
    BoardLayout layout;
    for (int32_t index : board.Letters()) {
        const int32_t r = Board::R(index);
        const int32_t col = Column(Board::Q(index), r - minR) - minCol;
        layout.width = std::max(layout.width, col + 1);
        layout.height = std::max(layout.height, r - minR + 1);
        const int32_t words = std::popcount(board.At(Board::Q(index), r).directions);
        if (words >= 2) {
            layout.crossings.push_back({col, r - minR, words});
        }
    }
    // The letters come in placement order, so the crossings are sorted by row, then column.
    std::sort(layout.crossings.begin(), layout.crossings.end(),
              [](const auto& a, const auto& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    for (const auto& p : placed) {
        layout.words.push_back({request.words[p.word], Column(p.q, p.r - minR) - minCol, p.r - minR,
                                kSteps[static_cast<size_t>(p.step)].code});
    }
    return layout;
}

// Words beyond the target earn nothing. The first two triples bring 53 each, further ones 8. Six
// words with one triple and five plain crossings on a 7 by 6 board, target 6, score 600 + 45 + 8 +
// 60 - 42 - 28 = 643.
double AttemptScore(const BoardLayout& layout, int32_t target) {
    const int32_t words = std::min(static_cast<int32_t>(layout.words.size()), target);
    const int32_t span = std::max(layout.width, layout.height);
    return 100.0 * words + 45.0 * std::min(layout.Count(3), 2) + 8.0 * layout.Count(3) +
           12.0 * layout.Count(2) - 1.0 * layout.width * layout.height - 4.0 * span;
}

}  // namespace

// Counts exact matches, so Count(2) leaves out the triples.
int32_t BoardLayout::Count(int32_t crossingWords) const {
    return static_cast<int32_t>(
        std::count_if(crossings.begin(), crossings.end(),
                      [&](const auto& c) { return c.words == crossingWords; }));
}

// Gives nothing for an empty word list or when no attempt places the minimum. One random stream
// runs through all the attempts, so the same request gives the same board, but changing how many
// draws one attempt makes changes all later ones.
std::optional<BoardLayout> PlaceWords(const LayoutRequest& request) {
    if (request.words.empty()) {
        return std::nullopt;
    }
    Random random(request.seed);
    Board board;
    std::optional<BoardLayout> best;
    double bestScore = 0;
    for (int32_t attempt = 0; attempt < request.attempts; ++attempt) {
        const auto placed = Attempt(request, board, random);
        if (static_cast<int32_t>(placed.size()) < request.minimum) {
            continue;
        }
        BoardLayout layout = ToLayout(request, placed, board);
        const double score = AttemptScore(layout, request.target);
        // The first accepted layout is taken whatever its score, since a score can be negative. On
        // equal scores the earlier attempt stays.
        if (!best || score > bestScore) {
            best = std::move(layout);
            bestScore = score;
        }
    }
    return best;
}

}  // namespace wordtool::levels
