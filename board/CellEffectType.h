// Kinds of pooled effect a board cell can carry; the value is also the index
// of the kind's template, pool and standard duration in CellEffectManager.
#pragma once

enum class CellEffectType {
    Active = 0,
    Break = 1,
    Smash = 2,
    Flower = 3,
    Smoke = 4,
    FlowerActive = 5,
    ActiveLine = 6,
    StarPar = 7,
    RewardAppear = 8,
    None = 999,
};

inline constexpr int CellEffectTypeCount = 9;

inline constexpr int EffectIndex(CellEffectType type) {
    return static_cast<int>(type);
}
