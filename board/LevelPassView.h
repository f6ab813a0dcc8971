// What the play screen tells the level-pass popup when a level is passed.
// The popup sits above the play screen, so the play screen knows it only by
// this face (PopupLevelPassUI implements it) and finds it by screen name.
//
//   LevelPassView::GoldFlowerNum = flowersBefore;           // as a level starts
//   UIManager::instance->Get<LevelPassView>(UIManager::PopupLevelPassUIName)->InitData(w, f);
//
// Main thread only.
#pragma once

#include "engine/core/StaticRef.h"

class LevelPassView {
public:
    // The player's gold flowers when the current level started.
    struct GoldFlowerNumField {
        int value = 0;
    };
    inline static constexpr engine::StaticRef<GoldFlowerNumField> GoldFlowerNum{};

    // The level's score and the gold flowers collected on it, before the show.
    virtual void InitData(int wordNum, int gotFlower) = 0;

protected:
    LevelPassView() = default;
    LevelPassView(const LevelPassView&) = default;
    LevelPassView& operator=(const LevelPassView&) = default;
    ~LevelPassView() = default;
};
