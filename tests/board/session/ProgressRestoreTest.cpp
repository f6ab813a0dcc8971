/*
 * Plays part of level 1, restarts the game on the same preference store and checks what the board
 * and the stored progress hold afterwards. Each test begins with StartLevel(), a swipe and a
 * Settle(), so that the reveal has run before anything is compared. Restart() only builds the
 * screen again, so StartLevel() must follow it before lines and cells are read. Two tests
 * overwrite stored entries before the restart to see how damaged progress is handled.
 */
#include <gtest/gtest.h>

#include "board/Cell.h"
#include "puzzle/ProtectedPrefs.h"
#include "tests/board/session/SessionFixture.h"
#include "tests/puzzle/LogCapture.h"

using sessiontest::SessionFixture;

namespace {

class ProgressRestoreTest : public SessionFixture {
protected:
    std::string Base() { return Session().GetLevelShowProgressKey(1, ""); }
    // Takes the column first, but the map key puts the row first: column 3 of row 2 is looked up
    // as 203.
    Cell* CellAt(int col, int row) const { return play->CellMap.Find(row * 100 + col); }
};

}  // namespace

TEST_F(ProgressRestoreTest, TwoSolvedWordsAHintedLetterAndCrossingsSurviveARestart) {
    StartLevel();
    Swipe("late");
    Settle(2.0);
    Swipe("tea");
    Settle();
    // The golden finger shows SALT's first letter and saves the progress.
    Cell* hinted = CellAt(0, 6);
    ASSERT_NE(hinted, nullptr);
    hinted->OnCellClicked();
    Settle(1.0);
    // TEA left its crossing with SEAT active.
    Cell* crossing = CellAt(3, 2);
    ASSERT_NE(crossing, nullptr);
    ASSERT_NE(std::find(Cell::ActiveCells().begin(), Cell::ActiveCells().end(), crossing),
              Cell::ActiveCells().end());
    // Taken before Restart(), which tears down the scene that crossing points into; the later
    // lines look the cell up anew.
    const auto savedState = crossing->GetSavedCellStruct();

    Restart();
    StartLevel();
    EXPECT_TRUE(Line(0).isShown() && Line(0).isShownFinish());
    EXPECT_TRUE(Line(1).isShown() && Line(1).isShownFinish());
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_FALSE(Line(i).isShown()) << i;
    }
    EXPECT_TRUE(CellAt(0, 6)->isLetterShown());
    EXPECT_FALSE(CellAt(1, 6)->isLetterShown());
    Cell* restored = CellAt(3, 2);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetSavedCellStruct(), savedState);
    EXPECT_NE(std::find(Cell::ActiveCells().begin(), Cell::ActiveCells().end(), restored),
              Cell::ActiveCells().end());
    // The rest of the level still plays.
    Swipe("seat");
    EXPECT_TRUE(Line(2).isShown());
}

TEST_F(ProgressRestoreTest, TheSnapshotWinsOverANewLevelSet) {
    StartLevel();
    Swipe("late");
    Settle();
    std::string changed = sessiontest::StaleSet(3);
    // Only the first match is replaced, so level 1 alone gets SLAT and the other two levels keep
    // SALT.
    changed.replace(changed.find("\"salt\""), 6, "\"slat\"");
    RestartWith(changed);
    StartLevel();
    EXPECT_EQ(Line(4).answer, "SALT");
}

TEST_F(ProgressRestoreTest, AMalformedEntryDiscardsTheWholeRecord) {
    StartLevel();
    Swipe("late");
    Settle();
    // LATE has four cells: "101_0" is one character short.
    ASSERT_TRUE(ProtectedPrefs::Instance().SetStringArray(
        Base(), {"101_0", "000_0", "0000_0", "00000_0", "0000_0"}));
    ProtectedPrefs::Instance().Save();

    Restart();
    StartLevel();
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FALSE(Line(i).isShown()) << i;
    }
    // Only the base entry was malformed, yet its two companion entries must be gone as well.
    for (const std::string suffix : {"", "_info", "_cross"}) {
        EXPECT_FALSE(ProtectedPrefs::Instance().HasKey(Base() + suffix)) << suffix;
    }
}

TEST_F(ProgressRestoreTest, AnUnreadableRecordReadsAsNoProgress) {
    StartLevel();
    Swipe("late");
    Settle();
    // Written without the cipher, while the _cross entry below is enciphered under its own key and
    // holds JSON that breaks off.
    engine::Prefs().SetString(Base(), "not enciphered");
    engine::Prefs().SetString(Base() + "_cross",
                              ProtectedPrefs::Instance().Encipher(Base() + "_cross", "[{\"col\":"));
    Restart();
    LogCapture log;
    StartLevel();
    EXPECT_FALSE(Line(0).isShown());
    EXPECT_FALSE(Session().GetLevelCrossProgress(1).has_value());
}

TEST_F(ProgressRestoreTest, ProgressValuesAreEnciphered) {
    StartLevel();
    Swipe("late");
    Settle();
    const std::string stored = engine::Prefs().GetString(Base());
    EXPECT_FALSE(stored.empty());
    // In plain text LATE's entry 1111_1 would put _1 into the stored value.
    EXPECT_EQ(stored.find("_1"), std::string::npos);
    const auto entries = Session().GetLevelShownProgress(false, 1);
    ASSERT_EQ(entries.size(), 5u);
    // One digit per letter, 1 for a shown one, then an underscore and 1 for a solved word.
    EXPECT_EQ(entries[0], "1111_1");
    EXPECT_EQ(entries[1], "100_0");  // TEA shares its T with LATE
}
