// A bare play screen in a headless scene, with helpers to build small levels
// and to step time while watching the board.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Cell.h"
#include "board/LineWord.h"
#include "board/PlayUI.h"
#include "engine/io/MemoryPrefStore.h"
#include "engine/io/Prefs.h"
#include "puzzle/GameLevel.h"
#include "tests/support/SceneDriver.h"

namespace boardtest {

struct WordSpec {
    std::string word;
    int x = 0;
    int y = 0;
    int direction = 0;
    std::vector<int> visible;
};

GameLevel MakeLevel(int width, int height, const std::vector<WordSpec>& words,
                    std::vector<WordConnect> connection2 = {},
                    std::vector<WordConnect> connection3 = {});

// A gold cell at (1, 1): a horizontal, a rising and a falling word cross there.
GameLevel GoldLevel(bool withFarWord = false);

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override;

    void Build(const GameLevel& level);
    // Load only; lets a test apply saved progress before InitAfterBuild.
    void LoadOnly(const GameLevel& level);
    Cell* CellAt(int col, int row) const;
    LineWord* Line(std::size_t index) const { return play->lines.at(index); }
    double Now() { return driver.GetScene().GetTime().GameTime(); }
    void Wait(double seconds) { driver.StepSeconds(seconds); }
    // Reveals a line as a correct swipe does and waits for the reveal to end.
    void Solve(std::size_t index, double settle = 2.0);

    engine::ScopedPrefStore prefs{std::make_unique<engine::MemoryPrefStore>()};
    engine::test::SceneDriver driver;
    PlayUI* play = nullptr;
};

}  // namespace boardtest
