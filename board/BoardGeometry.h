// Pure arithmetic of the board: where each letter of a word lies on the
// three-direction lattice, how the board is trimmed, scaled and centred in its
// container, and the timings of the appearance and reveal schedules.
// Everything here is a function of its arguments, so the rules can be checked
// without a scene.
#pragma once

#include <vector>

struct BoardPoint {
    float x = 0.0f;
    float y = 0.0f;
};

struct LatticePos {
    int col = 0;
    int row = 0;
    bool operator==(const LatticePos&) const = default;
};

// What the trims need to know of one answer word.
struct BoardWordSpan {
    int x = 0;
    int y = 0;
    int direction = 0;
    int length = 0;
};

struct BoardFit {
    float scale = 1.0f;
    BoardPoint WordRegionOffset;
};

class BoardGeometry {
public:
    static constexpr float cellSize = 75.0f;
    static constexpr float cellDelta = 5.0f;
    static constexpr float pitch = cellSize + cellDelta;
    static constexpr float ROOT_3_2 = 0.866025f;
    static constexpr float scaleCap = 1.3f;
    static constexpr int keyRowFactor = 100;

    static constexpr int DirectionHorizontal = 0;
    static constexpr int DirectionRising = 4;
    static constexpr int DirectionFalling = 5;

    static int CellKey(int col, int row) { return row * keyRowFactor + col; }
    static bool IsKnownDirection(int d);

    // Lattice position of letter i of a word starting at (mx, my).
    static LatticePos LetterPosition(int mx, int my, int d, int i);

    // A new cell's local position inside its line, before the line's scale.
    static BoardPoint CellLocalPosition(int my, int d, int i);

    // The line's own local position in the board container.
    static BoardPoint LinePosition(float sx, float sy, float scale);

    // Centre of cell (col, row) in container units for a given fit.
    static BoardPoint CellCentre(int col, int row, const BoardFit& fit);

    // (x, y) = left and right half-pitch trims, each 0 or 1.
    static BoardPoint GameLevelOffset(const std::vector<BoardWordSpan>& words, int numColumn);

    static BoardFit LinesScale(int row, int column, BoardPoint trims, float containerWidth,
                               float containerHeight);

    static float SoftCapScale(float fit);

    static float AppearStep(int cellCount);
    static float RevealStep(int letterCount);
    // Pause after letter i of n has popped in; later letters follow faster.
    static float RevealWait(int i, int letterCount);
    static float RevealPercent(int i, int letterCount);

    // Rotating index into the flying letters: 1 … 13, never 0.
    static int NextTextIndex(int textIndex);
    static constexpr int flyingLetterCount = 13;
};
