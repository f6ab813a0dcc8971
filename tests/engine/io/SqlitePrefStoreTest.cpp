/*
 * Runs SqlitePrefStore on real files in temporary directories and checks what survives closing,
 * held saves, damage, a busy database and a SIGKILL. The damage tests spoil prefs.sqlite or its
 * write-ahead log, call Open, and then compare the values that can still be read with the files
 * MovedAside finds next to it. CrashImage gives them the files of a store that was not closed.
 * WriteUntilKilled and ReadReports are the two ends of a pipe between a forked writer and the test
 * that kills it.
 */
#include "engine/io/Files.h"
#include "engine/io/SqlitePrefStore.h"
#include "engine/io/Threads.h"

#include "TempDir.h"
#include "tests/puzzle/LogCapture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace engine {
namespace {

// Lists the files whose names contain ".corrupt-". A directory iterator promises no order, so
// callers expecting two files pick one by comparing names, where the main file sorts before its
// log.
std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// A set value is visible at once on its own connection, while a second one sees the last commit:
// after saving 100 and setting 150, store reads 150 and other reads 100. Leaving the inner block
// destroys both stores, and that close is what commits the 150.
TEST(SqlitePrefStore, ReadsSeeUnsavedWritesAndSaveMakesThemLast) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    {
        auto store = SqlitePrefStore::Open(file);
        ASSERT_TRUE(store);
        store->SetInt("Coins", 100);
        EXPECT_EQ(store->GetInt("Coins"), 100);
        ASSERT_TRUE(store->Save());
        store->SetInt("Coins", 150);
        // A second connection sees only what was saved.
        auto other = SqlitePrefStore::Open(file, std::chrono::milliseconds(100));
        ASSERT_TRUE(other);
        EXPECT_EQ(other->GetInt("Coins"), 100);
        EXPECT_EQ(store->GetInt("Coins"), 150);
    }
    auto reopened = SqlitePrefStore::Open(file);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("Coins"), 150) << "closing commits pending writes";
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Writes that must land together: saves while held wait for the last release.
TEST(SqlitePrefStore, HeldSavesLandTogetherAtTheLastRelease) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    auto store = SqlitePrefStore::Open(file);
    ASSERT_TRUE(store);
    auto other = SqlitePrefStore::Open(file, std::chrono::milliseconds(100));
    ASSERT_TRUE(other);
    store->SetInt("MaxLevel22", 4);
    ASSERT_TRUE(store->Save());

    store->HoldSaves(true);
    store->DeleteKey("level_progress_4_22");
    // Save reports success while held although nothing is committed yet; the request is remembered
    // until the last release.
    EXPECT_TRUE(store->Save());
    store->HoldSaves(true);
    store->SetInt("MaxLevel22", 5);
    EXPECT_TRUE(store->Save());
    store->HoldSaves(false);
    EXPECT_EQ(other->GetInt("MaxLevel22"), 4) << "an inner release saves nothing";
    store->HoldSaves(false);
    EXPECT_EQ(other->GetInt("MaxLevel22"), 5);

    store->HoldSaves(true);
    store->HoldSaves(false);
    store->SetInt("Coins", 7);
    EXPECT_EQ(other->GetInt("Coins"), 0) << "a hold with no save asked for saves nothing";
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(other->GetInt("Coins"), 7);
}

TEST(SqlitePrefStore, UnreadableFileIsMovedAsideAndReplaced) {
    // The first content has no SQLite header at all. The second starts with the correct 16 bytes,
    // 15 characters and a NUL, and only then goes wrong, so checking the signature alone would let
    // it through.
    const std::vector<std::string> contents = {
        std::string(4096, 'x'),
        "SQLite format 3" + std::string(1, '\0') + std::string(200, '\xFF'),
    };
    for (const std::string& content : contents) {
        testing::TempDir dir;
        const auto file = dir / "prefs.sqlite";
        ASSERT_TRUE(ReplaceFileAtomically(file, content));
        auto store = SqlitePrefStore::Open(file);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->HasKey("anything"));
        store->SetString("fresh", "yes");
        EXPECT_TRUE(store->Save());
        const auto aside = MovedAside(dir.Path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadTextFile(aside[0]), content) << "the damaged file is kept as it was";
    }
}

// A store as a killed process leaves it: its files as they are on disk
// while it is open, its log holding one commit for each of ten saves.
void CrashImage(const std::filesystem::path& file, const std::filesystem::path& image) {
    auto store = SqlitePrefStore::Open(file);
    ASSERT_TRUE(store);
    for (int i = 0; i < 10; ++i) {
        store->SetInt("save" + std::to_string(i), i);
        ASSERT_TRUE(store->Save());
    }
    // Copied while store is still open: when the last connection closes, SQLite normally moves the
    // log into the main file and deletes it, leaving no log to copy.
    for (const char* suffix : {"", "-wal"}) {
        std::filesystem::copy_file(file.string() + suffix, image.string() + suffix);
    }
}

TEST(SqlitePrefStore, EmptyAndShortFilesAreMovedAsideWithALine) {
    testing::TempDir source;
    CrashImage(source / "prefs.sqlite", source / "image.sqlite");
    const std::string real = ReadTextFile(source / "image.sqlite").value_or("");
    ASSERT_GE(real.size(), 4096u);
    struct Case {
        std::string content;
        bool withLog;
    };
    // The 99-byte case stops one byte short of SQLite's 100-byte header; the 2000-byte case has
    // the whole header but is cut within the first 4096 bytes. The cases with a log add a real
    // one, whose saves must not reappear in the fresh store.
    for (const Case& c : {Case{"", false}, Case{"", true}, Case{"x", false},
                          Case{real.substr(0, 99), false}, Case{real.substr(0, 2000), true}}) {
        SCOPED_TRACE(std::to_string(c.content.size()) + (c.withLog ? " bytes with a log" : ""));
        testing::TempDir dir;
        const auto file = dir / "prefs.sqlite";
        ASSERT_TRUE(ReplaceFileAtomically(file, c.content));
        if (c.withLog) {
            std::filesystem::copy_file(source / "image.sqlite-wal", dir / "prefs.sqlite-wal");
        }
        LogCapture log;
        auto store = SqlitePrefStore::Open(file);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->HasKey("save0"));
        EXPECT_TRUE(log.Contains("was unreadable")) << "a fresh store without a word";
        const auto aside = MovedAside(dir.Path());
        ASSERT_EQ(aside.size(), c.withLog ? 2u : 1u);
        EXPECT_EQ(ReadTextFile(*std::min_element(aside.begin(), aside.end())), c.content);
    }
}

// save0 is in the third frame and save1 in the fourth. Frame checksums are cumulative, so once the
// fourth fails no later frame can be verified either: save0 remains, and save9 is gone although
// its own bytes were not touched.
TEST(SqlitePrefStore, ADamagedLogIsReportedAndKeptAndTheStoreGoesOnFromTheLastReadableSave) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    CrashImage(dir / "live.sqlite", file);
    const auto wal = dir / "prefs.sqlite-wal";
    std::string bytes = ReadTextFile(wal).value_or("");
    ASSERT_GT(bytes.size(), 32u);
    // The log header holds the page size big-endian, and its low two bytes are enough below 65536:
    // 0x10 and 0x00 give 4096. The casts stop bytes above 0x7F from turning negative.
    const std::size_t page =
        static_cast<unsigned char>(bytes[10]) << 8 | static_cast<unsigned char>(bytes[11]);
    const std::size_t frame = 24 + page;
    // Two frames create the table, then one commit per save: the fourth
    // frame is the second save's.
    ASSERT_EQ((bytes.size() - 32) / frame, 12u);
    // Skips the 32-byte log header, three frames and the fourth frame's 24-byte header, then goes
    // 50 bytes into its page. With 4096-byte pages a frame is 4120 bytes, and this is byte 32 +
    // 12360 + 24 + 50 = 12466.
    bytes[32 + 3 * frame + 24 + 50] ^= 0x5A;
    ASSERT_TRUE(ReplaceFileAtomically(wal, bytes));

    LogCapture log;
    auto store = SqlitePrefStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(log.Contains("write-ahead log is damaged at frame 4"));
    EXPECT_EQ(store->GetInt("save0", -1), 0);
    EXPECT_FALSE(store->HasKey("save1"));
    EXPECT_FALSE(store->HasKey("save9"));
    const auto aside = MovedAside(dir.Path());
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(ReadTextFile(*std::max_element(aside.begin(), aside.end())), bytes);
    store->SetInt("after", 1);
    EXPECT_TRUE(store->Save());
}

// Losing the last 100 bytes leaves the final frame incomplete, as an interrupted append would.
// Only save9 was in it, so the store opens at save8 and neither logs nor moves anything.
TEST(SqlitePrefStore, ALogCutShortByAKillIsNoDamage) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    CrashImage(dir / "live.sqlite", file);
    const auto wal = dir / "prefs.sqlite-wal";
    const std::string bytes = ReadTextFile(wal).value_or("");
    ASSERT_TRUE(ReplaceFileAtomically(wal, bytes.substr(0, bytes.size() - 100)));
    LogCapture log;
    auto store = SqlitePrefStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("save8", -1), 8);
    EXPECT_FALSE(store->HasKey("save9"));
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
    EXPECT_FALSE(log.Contains("preference store"));
}

TEST(SqlitePrefStore, DamagedPagesAreFoundAndTheFileMovedAside) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    {
        auto store = SqlitePrefStore::Open(file);
        ASSERT_TRUE(store);
        for (int i = 0; i < 500; ++i) {
            store->SetString("level_progress_" + std::to_string(i), std::string(50, 'a'));
        }
    }
    auto bytes = ReadTextFile(file);
    ASSERT_TRUE(bytes);
    ASSERT_GT(bytes->size(), 16384u);
    // Keeps the first 4096 bytes, header included, and overwrites the next 8192. The start still
    // looks like a database, so the damage shows only when later pages are checked.
    std::fill(bytes->begin() + 4096, bytes->begin() + 12288, '\x5A');
    ASSERT_TRUE(ReplaceFileAtomically(file, *bytes));
    auto store = SqlitePrefStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("level_progress_1"));
    EXPECT_EQ(MovedAside(dir.Path()).size(), 1u);
}

// A sound SQLite file whose prefs table has other columns: finding a table of that name is not
// enough to accept the file.
TEST(SqlitePrefStore, ForeignDatabaseIsMovedAside) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(name TEXT)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto store = SqlitePrefStore::Open(file);
    ASSERT_TRUE(store);
    store->SetInt("k", 1);
    EXPECT_EQ(store->GetInt("k"), 1);
    EXPECT_EQ(MovedAside(dir.Path()).size(), 1u);
}

TEST(SqlitePrefStore, BusyStoreIsLeftAlone) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    {
        auto store = SqlitePrefStore::Open(file);
        ASSERT_TRUE(store);
        store->SetInt("kept", 5);
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                           "INSERT OR REPLACE INTO prefs VALUES('held', 0, 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::string error;
    // Busy is not damaged. When the 20 ms wait runs out, Open returns null with an error text and
    // leaves the file where it is, since another connection is using it.
    EXPECT_EQ(SqlitePrefStore::Open(file, std::chrono::milliseconds(20), &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    // Exclusive locking mode keeps the file lock even after the rollback, so the connection must
    // close before the store can open again.
    sqlite3_close(holder);
    auto store = SqlitePrefStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("kept"), 5);
}

// The child saves consistent groups of values as fast as it can and reports
// each saved counter through a pipe; the parent kills it with SIGKILL at an
// arbitrary point and checks the store opens with every reported save intact.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int reportFd) {
    auto store = SqlitePrefStore::Open(file);
    if (!store) {
        ::_exit(3);
    }
    for (int i = store->GetInt("counter") + 1;; ++i) {
        store->SetInt("counter", i);
        store->SetString("mirror", std::to_string(i));
        store->SetFloat("half", static_cast<float>(i) * 0.5f);
        // Fills one of 16 slots and empties the slot eight further on, so a save mixes writes with
        // a delete. For i = 20 it puts 120 characters in text_4 and deletes text_12.
        store->SetString("text_" + std::to_string(i % 16), std::string(100 + i % 300, 'a'));
        store->DeleteKey("text_" + std::to_string((i + 8) % 16));
        // The report follows a successful Save; the other order could announce a counter that was
        // never stored.
        if (!store->Save() || ::write(reportFd, &i, sizeof i) != sizeof i) {
            ::_exit(4);
        }
    }
}

// Blocks until the wanted number of counters has arrived and returns the last one. If the child
// exits early the read comes up short and gives -1, which works only because the parent has closed
// its own copy of the write end.
int ReadReports(int fd, int wanted) {
    int last = 0;
    for (int n = 0; n < wanted; ++n) {
        if (::read(fd, &last, sizeof last) != sizeof last) {
            return -1;
        }
    }
    return last;
}

TEST(SqlitePrefStore, SurvivesSigkillMidWrite) {
    WaitForWorkerThreads();  // fork copies only this thread
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite";
    constexpr int kRounds = 30;
    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            WriteUntilKilled(file, fds[1]);
        }
        ::close(fds[1]);
        // Waits for 1, 4, 7 and so on up to 19 reports, so the kills come at different points;
        // round 9 waits for 1 + 2 * 3 = 7.
        const int reported = ReadReports(fds[0], 1 + round % 7 * 3);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(fds[0]);
        ASSERT_GT(reported, 0) << "child failed before reporting, round " << round;
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        auto store = SqlitePrefStore::Open(file);
        ASSERT_TRUE(store) << "round " << round;
        const int counter = store->GetInt("counter");
        // The child keeps saving until the signal lands, so the counter may be ahead of the last
        // report read but never behind it. The checks below work from the counter found, and a
        // partly applied save shows as a mismatch.
        EXPECT_GE(counter, reported) << "a reported save was lost, round " << round;
        EXPECT_EQ(store->GetString("mirror"), std::to_string(counter)) << "half a save";
        EXPECT_EQ(store->GetFloat("half"), static_cast<float>(counter) * 0.5f);
        EXPECT_EQ(store->GetString("text_" + std::to_string(counter % 16)).size(),
                  static_cast<std::size_t>(100 + counter % 300));
        EXPECT_FALSE(store->HasKey("text_" + std::to_string((counter + 8) % 16)));
    }
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
}

}  // namespace
}  // namespace engine
