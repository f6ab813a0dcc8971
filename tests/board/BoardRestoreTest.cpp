/*
 * Stores a saved level record, builds a level over it and checks what the board takes from that
 * record. The record has to be in the store before Build, since building is what reads it. The
 * cases cover a valid record, records with one malformed entry, and a replayed level, where the
 * saved states are ignored.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/CellEffectManager.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Image.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/ProtectedPrefs.h"
#include "tests/board/BoardFixture.h"

namespace boardtest {
namespace {

using ItemType = BackpackManager::ItemType;

class BoardRestore : public BoardFixture {
protected:
    // LATE runs along row 0 and TEA starts at column 2 of that row, so the two words share the T
    // at (2, 0). The last list puts 15 coins on that cell.
    static GameLevel LateTea() {
        return MakeLevel(4, 3, {{"late", 0, 0, 0, {}}, {"tea", 2, 0, 5, {}}}, {{15, 2, 0}});
    }
    std::string Key(std::string_view suffix) {
        return GameLevelController::Instance().GetLevelShowProgressKey(1, suffix);
    }
    // Each entry of shown belongs to one line: a digit per letter, an underscore and a last digit
    // that is 1 for the solved line, as in 1111_1 for LATE. A failed ASSERT here leaves only this
    // helper, not the calling test.
    void StoreRecord(const std::vector<std::string>& shown, const std::string& cross) {
        ProtectedPrefs& store = ProtectedPrefs::Instance();
        ASSERT_TRUE(store.SetStringArray(Key(""), shown));
        store.SetString(Key("_info"), "{}");
        store.SetString(Key("_cross"), cross);
    }
};

TEST_F(BoardRestore, SolvedLineAndActiveSilverCellComeBack) {
    // TEA's entry is 100_0 because its T was revealed as part of LATE. Type 2 in the cross record
    // is the silver key.
    StoreRecord({"1111_1", "100_0"}, R"([{"col":2,"row":0,"type":2}])");
    Build(LateTea());
    Wait(1.0);
    EXPECT_TRUE(Line(0)->isShown());
    EXPECT_TRUE(Line(0)->isShownFinish());
    EXPECT_FALSE(Line(1)->isShown());
    Cell* silver = CellAt(2, 0);
    EXPECT_EQ(silver->bonusType(), ItemType::SilverKey);
    EXPECT_EQ(silver->bonusState(), Cell::BonusState::Active);
    EXPECT_EQ(silver->bonusCoins(), 15);
    EXPECT_EQ(Cell::ActiveCells(), std::vector<Cell*>{silver});
    EXPECT_TRUE(silver->CellEffects.contains(CellEffectType::StarPar));
    EXPECT_FALSE(CellAt(0, 0)->Frame->GetObject().ActiveSelf()) << "a solved-only cell stays gone";
    Solve(1, 3.0);
    EXPECT_EQ(silver->bonusState(), Cell::BonusState::Finish);
}

// Whichever entry is malformed, the level starts fresh: nothing of the
// record shows, and the record is gone.
TEST_F(BoardRestore, AnEntryOfTheWrongLengthDeletesTheRecord) {
    // The first pair is one digit short for LATE, the second for TEA. In the second pair LATE's
    // entry is valid, so the test fails if entries are applied before all of them are checked.
    for (const std::vector<std::string>& shown :
         {std::vector<std::string>{"101_0", "100_0"}, std::vector<std::string>{"1111_1", "10_0"}}) {
        SCOPED_TRACE(shown[0] + " " + shown[1]);
        StoreRecord(shown, R"([{"col":2,"row":0,"type":2}])");
        Build(LateTea());
        for (LineWord* line : play->lines) {
            EXPECT_FALSE(line->isShown());
            for (const Cell* cell : line->cells) {
                EXPECT_FALSE(cell->isLetterShown());
            }
        }
        EXPECT_EQ(CellAt(2, 0)->bonusState(), Cell::BonusState::Normal);
        ProtectedPrefs& store = ProtectedPrefs::Instance();
        EXPECT_FALSE(store.HasKey(Key("")));
        EXPECT_FALSE(store.HasKey(Key("_info")));
        EXPECT_FALSE(store.HasKey(Key("_cross")));
    }
}

TEST_F(BoardRestore, AReplayedLevelIgnoresSavedStatesAndHasNoBonus) {
    // A current level of 1 below a maximum of 5 makes this a replay. Both values must be saved
    // before Build.
    GameLevelController::saveMaxLevel(5);
    GameLevelController::saveCurLevel(false, 1);
    StoreRecord({"1111_1", "000_0"}, R"([{"col":2,"row":0,"type":2}])");
    Build(LateTea());
    EXPECT_TRUE(play->isOldLevel);
    Cell* crossing = CellAt(2, 0);
    EXPECT_FALSE(crossing->canResponseBonus());
    EXPECT_EQ(crossing->bonusType(), ItemType::None);
    EXPECT_TRUE(Cell::ActiveCells().empty());
    Wait(1.0);
    Solve(1, 3.0);
    EXPECT_EQ(crossing->bonusState(), Cell::BonusState::Normal);
}

}  // namespace
}  // namespace boardtest
