/*
 * Checks the file helpers on real folders: atomic replacement, whole-file reads and the choice of
 * data folder. The tests work in temporary folders and look at the disk afterwards for contents,
 * permission bits and leftover files. The data folder tests also change environment variables and
 * the explicit folder, which are shared by the whole process, so their fixture saves the variables
 * first and puts things back afterwards.
 */
#include "engine/io/Files.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Counts direct entries only, not those in subfolders. A leftover temporary would raise the
// number.
std::size_t EntryCount(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) {
        ++n;
    }
    return n;
}

TEST(Files, ReplaceFileAtomicallyWritesPrivateFilesAndLeavesNoTemporaries) {
    testing::TempDir dir;
    const auto file = dir / "QuorvelFileNameDenmark.txt";
    ASSERT_TRUE(ReplaceFileAtomically(file, "first"));
    ASSERT_TRUE(ReplaceFileAtomically(file, "second, longer ÆØÅ"));
    EXPECT_EQ(ReadTextFile(file), "second, longer ÆØÅ");
    // Empty content is a real write: it leaves an empty file, not the old text.
    ASSERT_TRUE(ReplaceFileAtomically(file, ""));
    EXPECT_EQ(ReadTextFile(file), "");
    EXPECT_EQ(EntryCount(dir.Path()), 1u);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(Files, FailedReplaceLeavesTheTargetAndReportsWhy) {
    testing::TempDir dir;
    std::string error;
    // The parent folder is not created on demand, and the message has to name the path.
    EXPECT_FALSE(ReplaceFileAtomically(dir / "missing/file.txt", "x", &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    // A folder in the way makes the rename fail after the temporary was written.
    const auto blocked = dir / "blocked";
    // A file cannot be renamed over a folder, and the inner folder lets the test see that the
    // target's contents survive.
    std::filesystem::create_directories(blocked / "inner");
    error.clear();
    EXPECT_FALSE(ReplaceFileAtomically(blocked, "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inner"));
    EXPECT_EQ(EntryCount(dir.Path()), 1u) << "the temporary file is removed";
}

TEST(Files, ReadsWholeFilesAndReportsAbsence) {
    testing::TempDir dir;
    // The explicit length keeps the zero byte; without it the string would end after "a".
    const std::string bytes("a\0\xFF\n", 4);
    ASSERT_TRUE(ReplaceFileAtomically(dir / "b.bytes", bytes));
    const auto read = ReadBinaryFile(dir / "b.bytes");
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(read->begin(), read->end()), bytes);
    // A missing file gives an empty optional, which keeps it apart from an empty file.
    EXPECT_FALSE(ReadTextFile(dir / "absent.txt"));
    EXPECT_FALSE(ReadBinaryFile(dir / "absent.txt"));
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_xdg = Get("XDG_DATA_HOME");
        m_home = Get("HOME");
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", m_xdg);
        Restore("HOME", m_home);
        // Clears the explicit folder so that the next test does not inherit a path inside this
        // temporary folder.
        SetDataFolder({});
    }
    // Copies the value, since later changes to the environment may invalidate the pointer. An
    // unset variable is kept apart from one set to nothing, so Restore can unset it again.
    static std::optional<std::string> Get(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    testing::TempDir m_dir;
    std::optional<std::string> m_xdg;
    std::optional<std::string> m_home;
};

TEST_F(DataFolderTest, FollowsXdgThenHomeAndIsCreatedPrivate) {
    ::setenv("XDG_DATA_HOME", (m_dir / "xdg").c_str(), 1);
    ::setenv("HOME", (m_dir / "home").c_str(), 1);
    EXPECT_EQ(DefaultDataFolder(), m_dir / "xdg/wordgame");
    ::setenv("XDG_DATA_HOME", "relative/not/allowed", 1);
    // A relative XDG path is ignored, with the same result as having none: the folder under HOME.
    EXPECT_EQ(DefaultDataFolder(), m_dir / "home/.local/share/wordgame");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultDataFolder(), m_dir / "home/.local/share/wordgame");

    // With no explicit folder, DataFolder falls back to the default and also creates it, open to
    // the owner only.
    SetDataFolder({});
    const auto folder = DataFolder();
    EXPECT_EQ(folder, m_dir / "home/.local/share/wordgame");
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(DataFolderTest, ExplicitFolderWins) {
    ::setenv("XDG_DATA_HOME", (m_dir / "xdg").c_str(), 1);
    SetDataFolder(m_dir / "given/deeper");
    EXPECT_EQ(DataFolder(), m_dir / "given/deeper");
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "given/deeper"));
    // The folder passed over must not be created as a side effect.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "xdg"));
}

}  // namespace
}  // namespace engine
