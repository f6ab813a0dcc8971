// Geometry and arrangement rules of the letter wheel: slot radius and angles,
// and the shuffle of letters over slots. Pure functions, so the wheel and its
// tests share one definition.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace WheelSlots {

// Radius in the wheel's local units: wider for six or more letters.
inline float RadiusFor(int numLetters) {
    return numLetters >= 6 ? 150.0f : 140.0f;
}

// Slot 0 at the top, then counter-clockwise, evenly spaced.
inline float AngleDegrees(int slot, int numSlots) {
    return 90.0f + static_cast<float>(slot) * 360.0f / static_cast<float>(numSlots);
}

// Fisher-Yates with pickBelow(m) uniform in [0, m - 1]; repeated until the
// arrangement differs from the one it started with. An arrangement of fewer
// than two letters cannot differ and is left alone.
template <class PickBelow>
void Shuffle(std::vector<int>& indexes, PickBelow&& pickBelow) {
    if (indexes.size() < 2) {
        return;
    }
    const std::vector<int> before = indexes;
    do {
        for (int m = static_cast<int>(indexes.size()); m >= 2; --m) {
            const int j = pickBelow(m);
            std::swap(indexes[static_cast<size_t>(j)], indexes[static_cast<size_t>(m - 1)]);
        }
    } while (indexes == before);
}

}  // namespace WheelSlots
