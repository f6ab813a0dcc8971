/*
 * Maps the letters of a word to lattice cells and to positions, fits the board into its container
 * and spaces out the animation steps. Odd rows sit half a pitch to the right, so row parity feeds
 * the cell formulas. GameLevelOffset finds the half-pitch trims, LinesScale turns them into a
 * scale and an offset, and CellCentre applies that fit. Rows count downwards while positions have
 * y pointing up, hence the negated y values.
 */
#include "board/BoardGeometry.h"

#include <algorithm>
#include <optional>

namespace {

// Rounds down where plain division would round towards zero: -3 gives -((1 + 3) / 2) = -2, not -1.
// Columns then step evenly on both sides of zero.
int FloorDiv2(int v) {
    return v >= 0 ? v / 2 : -((1 - v) / 2);
}

// The remainder of a negative odd row is -1 in C++; adding 2 and reducing again gives 1, so row -3
// counts as odd.
int Parity(int row) {
    return ((row % 2) + 2) % 2;
}

// Column just right of the word's last cell when that cell lies on an even
// row; words ending on an odd row leave the right half-pitch empty anyway.
std::optional<int> EndColumn(const BoardWordSpan& w) {
    if (w.direction == BoardGeometry::DirectionHorizontal) {
        if (Parity(w.y) == 0) {
            return w.x + w.length;
        }
        return std::nullopt;
    }
    if (w.direction == BoardGeometry::DirectionRising ||
        w.direction == BoardGeometry::DirectionFalling) {
        // The last row is y plus or minus (length - 1), which is even exactly when length + y is
        // odd. With y = 1 and length 4, the word ends on row -2 or 4 at column x + 2, so the
        // result is x + 3.
        if (Parity(w.length + w.y) == 1) {
            return w.x + FloorDiv2(w.length) + 1;
        }
    }
    return std::nullopt;
}

}  // namespace

bool BoardGeometry::IsKnownDirection(int d) {
    return d == DirectionHorizontal || d == DirectionRising || d == DirectionFalling;
}

// A diagonal gains one column every two letters, and the starting row decides when. From an even
// row letter 1 keeps column mx; from an odd row it already moves to mx + 1. An unknown direction
// is treated as horizontal.
LatticePos BoardGeometry::LetterPosition(int mx, int my, int d, int i) {
    const int p = Parity(my);
    switch (d) {
        case DirectionRising:
            return {mx + FloorDiv2(p + i), my - i};
        case DirectionFalling:
            return {mx + FloorDiv2(p + i), my + i};
        default:
            return {mx + i, my};
    }
}

BoardPoint BoardGeometry::CellLocalPosition(int my, int d, int i) {
    const int p = Parity(my);
    // Half a cell moves each point from the cell's top-left corner to its centre.
    const float half = cellSize * 0.5f;
    const float rowPitch = pitch * ROOT_3_2;
    const float fi = static_cast<float>(i);
    switch (d) {
        case DirectionRising:
            return {pitch * 0.5f * static_cast<float>(p + i) + half, rowPitch * fi - half};
        case DirectionFalling:
            return {pitch * 0.5f * static_cast<float>(p + i) + half, -(rowPitch * fi + half)};
        default:
            return {pitch * 0.5f * static_cast<float>(p) + pitch * fi + half, -half};
    }
}

BoardPoint BoardGeometry::LinePosition(float sx, float sy, float scale) {
    return {(sx * pitch + cellDelta) * scale, -(sy * pitch * ROOT_3_2 + cellDelta) * scale};
}

BoardPoint BoardGeometry::CellCentre(int col, int row, const BoardFit& fit) {
    const float s = fit.scale;
    const float shift = pitch * 0.5f * static_cast<float>(Parity(row));
    // CellCentre adds the border and half a cell, then half of the fit's offset, so that the spare
    // width is split between both sides.
    const float edge = cellDelta + cellSize * 0.5f;
    return {s * (pitch * static_cast<float>(col) + shift + edge +
                 pitch * 0.5f * fit.WordRegionOffset.x),
            -s * (pitch * ROOT_3_2 * static_cast<float>(row) + edge +
                  pitch * ROOT_3_2 * 0.5f * fit.WordRegionOffset.y)};
}

// One word starting at column 0 on an even row is enough to keep the left half-pitch, and one
// matching end column keeps the right. An empty list gives (1, 1), trimming both.
BoardPoint BoardGeometry::GameLevelOffset(const std::vector<BoardWordSpan>& words, int numColumn) {
    bool left = false;
    bool right = false;
    for (const BoardWordSpan& w : words) {
        if (w.x == 0 && Parity(w.y) == 0) {
            left = true;
        }
        const std::optional<int> end = EndColumn(w);
        if (end && *end == numColumn) {
            right = true;
        }
    }
    return {left ? 0.0f : 1.0f, right ? 0.0f : 1.0f};
}

// Above the cap only a fifth of the excess counts: a fit of 1.8 becomes 1.3 + 0.5 * 0.2 = 1.4.
float BoardGeometry::SoftCapScale(float fit) {
    if (fit > scaleCap) {
        return (fit - scaleCap) * 0.2f + scaleCap;
    }
    return fit;
}

BoardFit BoardGeometry::LinesScale(int row, int column, BoardPoint trims, float containerWidth,
                                   float containerHeight) {
    const float h = static_cast<float>(row) * pitch * ROOT_3_2 + cellDelta;
    // Each trim removes half a column. Six columns with both trims are 5 * 80 + 5 = 405 wide; a
    // 640 container allows 1.58, softened to about 1.36.
    const float w =
        (static_cast<float>(column) - 0.5f * trims.x - 0.5f * trims.y) * pitch + cellDelta;
    const float s = SoftCapScale(std::min(containerHeight / h, containerWidth / w));
    BoardFit fit;
    fit.scale = s;
    // Spare width is stored in unscaled pitches, less the left trim, so halving it in CellCentre
    // also pulls a trimmed board half a pitch left.
    fit.WordRegionOffset.x = (containerWidth - w * s) / (s * pitch) - trims.x;
    fit.WordRegionOffset.y = (containerHeight - 10.0f - h * s) / (s * pitch);
    return fit;
}

// Up to 13 cells keep the 0.03 step; beyond that the whole run is held to 0.4, so 20 cells step by
// 0.02.
float BoardGeometry::AppearStep(int cellCount) {
    if (cellCount <= 0) {
        return 0.03f;
    }
    return std::min(0.4f / static_cast<float>(cellCount), 0.03f);
}

float BoardGeometry::RevealStep(int letterCount) {
    if (letterCount <= 0) {
        return 0.1f;
    }
    return std::min(0.4f / static_cast<float>(letterCount), 0.1f);
}

// The early return for a single letter avoids dividing by zero.
float BoardGeometry::RevealPercent(int i, int letterCount) {
    if (letterCount <= 1) {
        return 0.0f;
    }
    return static_cast<float>(i) / static_cast<float>(letterCount - 1);
}

// The wait shrinks from the full step to 0.6 / 1.6 of it: for five letters, from 0.08 down to
// 0.03.
float BoardGeometry::RevealWait(int i, int letterCount) {
    return RevealStep(letterCount) * (1.6f - RevealPercent(i, letterCount)) / 1.6f;
}

// Wraps once, so 13 goes to 1, and a starting value of 0 also gives 1.
int BoardGeometry::NextTextIndex(int textIndex) {
    ++textIndex;
    if (textIndex > flyingLetterCount) {
        textIndex -= flyingLetterCount;
    }
    return textIndex;
}
