/*
 * Checks the pure board arithmetic against numbers worked out by hand, without building a board. A
 * fit (scale plus region offset) comes from the grid size, the edge trims and the container size.
 * Lattice positions come from a word's start, direction and letter index. One test then joins the
 * two and shows that placing a cell through its line agrees with placing it straight from its
 * lattice position. The last tests cover timing steps and the cycling letter index.
 */
#include "board/BoardGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Columns come before rows here, but LinesScale takes rows first, so the call below swaps them.
struct FitCase {
    const char* name;
    float width, height;
    int columns, rows;
    BoardPoint trims;
    float scale;
    bool checkOffset;
    float offsetX, offsetY;
};

// The first scale, 1.2371, lies under the 1.3 soft cap and passes through unchanged. The second,
// 1.6554, is what the cap makes of a raw fit of 3.0769.
TEST(BoardGeometry, ScaleAndCentringFollowTheWorkedNumbers) {
    const std::vector<FitCase> cases = {
        {"width-bound board", 600, 500, 6, 5, {0, 0}, 1.2371f, true, 0.0f, 0.5584f},
        {"soft-capped board", 1000, 800, 4, 3, {0, 0}, 1.6554f, false, 0.0f, 0.0f},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardFit fit =
            BoardGeometry::LinesScale(c.rows, c.columns, c.trims, c.width, c.height);
        EXPECT_NEAR(fit.scale, c.scale, 1e-4);
        if (c.checkOffset) {
            EXPECT_NEAR(fit.WordRegionOffset.x, c.offsetX, 1e-4);
            EXPECT_NEAR(fit.WordRegionOffset.y, c.offsetY, 1e-4);
        }
    }
}

// The expected values follow 1.3 + 0.2 × (fit − 1.3) above the cap: 2.3 gives 1.3 + 0.2 = 1.5. At
// 1.3 and below the fit is returned as it is, so the curve has no jump at the cap.
TEST(BoardGeometry, SoftCapCompressesOnlyAbove1_3) {
    const std::vector<std::pair<float, float>> cases = {
        {2.3f, 1.5f}, {3.0769f, 1.6554f}, {1.3f, 1.3f}, {1.0f, 1.0f}, {0.4f, 0.4f}};
    for (auto [fit, scale] : cases) {
        EXPECT_NEAR(BoardGeometry::SoftCapScale(fit), scale, 1e-4) << fit;
    }
}

TEST(BoardGeometry, LeftTrimShiftsEveryCellHalfAPitchTimesScaleLeft) {
    // Height-bound so that both fits share one scale.
    const BoardFit plain = BoardGeometry::LinesScale(6, 4, {0, 0}, 1000, 300);
    const BoardFit trimmed = BoardGeometry::LinesScale(6, 4, {1, 0}, 1000, 300);
    // The shift below is compared in units of one scale, so the test stops here if trimming
    // changed it.
    ASSERT_FLOAT_EQ(plain.scale, trimmed.scale);
    // One even and one odd row, because the two are staggered and must still move by the same
    // amount.
    for (int row = 0; row < 2; ++row) {
        const float dx = BoardGeometry::CellCentre(1, row, trimmed).x -
                         BoardGeometry::CellCentre(1, row, plain).x;
        EXPECT_NEAR(dx, -20.0f * plain.scale, 1e-3);
    }
}

// Each word is start column, start row, direction and length. The result comes back as a point
// whose x is the left trim and y the right trim.
struct TrimCase {
    const char* name;
    std::vector<BoardWordSpan> words;
    int numColumn;
    float left, right;
};

// In these cases the left trim is 0 when a word has a cell in column 0 on an even row, and the
// right trim is 0 when a word ends in the last column on an even row; otherwise each is 1. With
// four columns, a word of three letters from column 0 ends in column 2, so the right trim is 1.
TEST(BoardGeometry, EdgeTrims) {
    const std::vector<TrimCase> cases = {
        {"even-row word at both edges", {{0, 0, 0, 4}, {2, 0, 5, 3}}, 4, 0, 0},
        {"column 0 only on odd rows", {{0, 1, 0, 3}, {1, 0, 5, 2}}, 4, 1, 1},
        {"horizontal on odd row never trims right", {{1, 1, 0, 3}}, 4, 1, 1},
        {"rising word ending on an even row", {{0, 3, 4, 4}}, 3, 1, 0},
        {"falling word ending on an even row", {{0, 0, 5, 3}}, 2, 0, 0},
        {"falling word ending on an odd row", {{1, 0, 5, 2}}, 2, 1, 1},
        {"end column short of the edge", {{0, 0, 0, 3}}, 4, 0, 1},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardPoint t = BoardGeometry::GameLevelOffset(c.words, c.numColumn);
        EXPECT_EQ(t.x, c.left);
        EXPECT_EQ(t.y, c.right);
    }
}

// Direction 0 runs along the row, 4 goes up a row per letter and 5 goes down. On a diagonal the
// column advances only when leaving an odd row: from (0,3) direction 4 visits (1,2), (1,1), (2,0).
TEST(BoardGeometry, LetterPositionsOnTheLattice) {
    struct Case {
        int x, y, d;
        std::vector<LatticePos> cells;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {2, 0, 5, {{2, 0}, {2, 1}, {3, 2}}},
        {0, 3, 4, {{0, 3}, {1, 2}, {1, 1}, {2, 0}}},
        {1, 1, 5, {{1, 1}, {2, 2}, {2, 3}}},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.cells.size(); ++i) {
            EXPECT_EQ(BoardGeometry::LetterPosition(c.x, c.y, c.d, static_cast<int>(i)), c.cells[i])
                << c.x << "," << c.y << " d" << c.d << " i" << i;
        }
    }
}

// Whichever line places a cell, line position plus the cell's local position
// lands on the one centre of its lattice position.
TEST(BoardGeometry, EveryLinePlacesACellAtItsLatticeCentre) {
    const BoardFit fit = BoardGeometry::LinesScale(5, 6, {1, 0}, 600, 500);
    struct Word {
        int x, y, d, n;
    };
    for (const Word& w : {Word{0, 1, 0, 4}, Word{1, 4, 4, 5}, Word{2, 0, 5, 5}, Word{1, 3, 0, 3}}) {
        // Half the region offset is added to the start column and row before the conversion to a
        // position, and the local cell position is scaled afterwards. CellCentre must give the
        // same result from the fit alone.
        const BoardPoint line = BoardGeometry::LinePosition(
            static_cast<float>(w.x) + 0.5f * fit.WordRegionOffset.x,
            static_cast<float>(w.y) + 0.5f * fit.WordRegionOffset.y, fit.scale);
        for (int i = 0; i < w.n; ++i) {
            const LatticePos at = BoardGeometry::LetterPosition(w.x, w.y, w.d, i);
            const BoardPoint local = BoardGeometry::CellLocalPosition(w.y, w.d, i);
            const BoardPoint centre = BoardGeometry::CellCentre(at.col, at.row, fit);
            EXPECT_NEAR(line.x + local.x * fit.scale, centre.x, 1e-3) << w.d << " i" << i;
            EXPECT_NEAR(line.y + local.y * fit.scale, centre.y, 1e-3) << w.d << " i" << i;
        }
    }
}

TEST(BoardGeometry, ScheduleSteps) {
    EXPECT_FLOAT_EQ(BoardGeometry::AppearStep(10), 0.03f);
    EXPECT_FLOAT_EQ(BoardGeometry::AppearStep(20), 0.02f);
    EXPECT_FLOAT_EQ(BoardGeometry::RevealStep(8), 0.05f);
    // These are gaps between letters, not start times: summed, they put letters two to four at
    // 0.1, 0.1792 and 0.2375 s.
    const std::vector<float> fourLetterWaits = {0.1f, 0.0792f, 0.0583f, 0.0375f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(BoardGeometry::RevealWait(i, 4), fourLetterWaits[i], 1e-4) << i;
    }
}

// Index 0 is only the starting value. The thirteenth call gives 13 and the fourteenth wraps to 1,
// not to 0.
TEST(BoardGeometry, FlyingLetterIndexCyclesOneToThirteen) {
    int index = 0;
    std::vector<int> seen;
    for (int k = 0; k < 15; ++k) {
        index = BoardGeometry::NextTextIndex(index);
        seen.push_back(index);
    }
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen[12], 13);
    EXPECT_EQ(seen[13], 1);
    EXPECT_EQ(seen[14], 2);
}

}  // namespace
