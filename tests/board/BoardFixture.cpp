/*
 * Builds small levels from word lists and puts them on a play screen in a headless scene. SetUp
 * registers sprites and clips and builds the stage; Build then loads a level and finishes it with
 * InitAfterBuild, while LoadOnly stops in between so that a test can apply progress first.
 */
#include "tests/board/BoardFixture.h"

#include <string>

#include "art/GameArt.h"
#include "board/BoardStage.h"
#include "board/CellEffectManager.h"
#include "engine/ui/Clip.h"
#include "puzzle/GameLevelController.h"

namespace boardtest {

GameLevel MakeLevel(int width, int height, const std::vector<WordSpec>& words,
                    std::vector<WordConnect> connection2, std::vector<WordConnect> connection3) {
    GameLevel level;
    level.width = width;
    level.height = height;
    level.level = 1;
    level.stage = 1;
    level.connection2 = std::move(connection2);
    level.connection3 = std::move(connection3);
    for (const WordSpec& w : words) {
        level.words.push_back({w.word, w.x, w.y, w.direction, w.visible});
    }
    return level;
}

// All three words have b as their second letter: "abc" runs along row 1, "dbe" rises from (1, 2)
// and "fbg" falls from (1, 0), each reaching (1, 1) in one step.
GameLevel GoldLevel(bool withFarWord) {
    std::vector<WordSpec> words = {
        {"abc", 0, 1, 0, {}},
        {"dbe", 1, 2, 4, {}},
        {"fbg", 1, 0, 5, {}},
    };
    // Row 3 is touched by no other word, so the far word shares no cell, and the level grows to
    // four rows.
    if (withFarWord) {
        words.push_back({"xyz", 0, 3, 0, {}});
    }
    return MakeLevel(3, withFarWord ? 4 : 3, words);
}

void BoardFixture::SetUp() {
    GameArt::Register(engine::SpriteCatalog::Instance());
    engine::ClipLibrary::Instance().LoadFolder(std::string(WORDGAME_SOURCE_DIR) +
                                               "/resources/clips");
    play = &BoardStage::Build(driver.Root(), {600, 500});
    // Let the effect manager start and preload its pools.
    driver.Step();
}

void BoardFixture::LoadOnly(const GameLevel& level) {
    GameLevelController::Instance().BuildBoard(level);
    play->Load(level);
}

void BoardFixture::Build(const GameLevel& level) {
    LoadOnly(level);
    play->InitAfterBuild();
}

Cell* BoardFixture::CellAt(int col, int row) const {
    return play->CellMap.Find(BoardGeometry::CellKey(col, row));
}

void BoardFixture::Solve(std::size_t index, double settle) {
    // Line uses at(), so an index past the last word throws.
    Line(index)->ShowAnswer(true);
    Wait(settle);
}

}  // namespace boardtest
