/*
 * Checks how resource names are turned into files: roots are searched in order, extensions may be
 * left out, and names that lead outside the roots are refused. The fixture fills two roots and one
 * folder outside them, then registers the roots in state shared by the whole process, which
 * TearDown clears again. Asynchronous loads read on worker threads but deliver through an
 * ActionQueue that the test drains itself.
 */
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/io/Threads.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine::resources {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Put(m_first / "Json/Dictionary.json", "first json");
        // The length is passed because the content starts with a zero byte.
        Put(m_first / "Language/da.bytes", std::string("\x00\x01\xFF", 3));
        Put(m_second / "Json/Dictionary.txt", "second txt");
        Put(m_second / "Json/DailyDictionary.txt", "daily");
        Put(m_second / "Screens/Main", "no extension");
        Put(m_second / "Json/WithMark.json", "\xEF\xBB\xBF[1]");
        Put(m_outside / "secret.txt", "secret");
        SetRoots({m_first.Path(), m_second.Path()});
    }
    void TearDown() override { SetRoots({}); }

    static void Put(const std::filesystem::path& path, const std::string& content) {
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(ReplaceFileAtomically(path, content));
    }

    testing::TempDir m_first;
    testing::TempDir m_second;
    testing::TempDir m_outside;
};

TEST_F(ResourcesTest, FindsNamesInRootOrderWithExtensions) {
    struct Case {
        std::string name;
        std::optional<std::string> text;
    };
    // Both roots hold a Dictionary, and the first root wins even though the extensions differ; the
    // full name with ".txt" exists in the second root alone. An empty name and a folder count as
    // not found.
    const std::vector<Case> cases = {
        {"Json/Dictionary", "first json"},
        {"Json/Dictionary.txt", "second txt"},
        {"Json/DailyDictionary", "daily"},
        {"Screens/Main", "no extension"},
        {"Json/Missing", std::nullopt},
        {"", std::nullopt},
        {"Json", std::nullopt},
        {"Json/WithMark", "[1]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadText(c.name), c.text) << c.name;
    }
    const auto bytes = LoadBytes("Language/da");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (Bytes{0x00, 0x01, 0xFF}));
    // Raw bytes keep the byte order mark, 3 + 3 = 6, while LoadText drops it.
    EXPECT_EQ(LoadBytes("Json/WithMark")->size(), 6u);
}

TEST_F(ResourcesTest, RefusesNamesThatLeaveTheRoots) {
    const std::string up = "../" + m_outside.Path().filename().string() + "/secret";
    EXPECT_FALSE(LoadText(up));
    EXPECT_FALSE(LoadText("Json/../../" + m_outside.Path().filename().string() + "/secret"));
    // Joining an absolute path to a root yields the absolute path itself, so this form needs
    // refusing as well as "..".
    EXPECT_FALSE(LoadText((m_outside / "secret.txt").string()));
}

TEST_F(ResourcesTest, EnvironmentNamesTheRootsUnlessSet) {
    // The reverse of the fixture's order, so "second txt" below can come from the variable alone.
    const std::string list = m_second.Path().string() + ":" + m_first.Path().string();
    ::setenv("WORDGAME_RESOURCES", list.c_str(), 1);
    SetRoots({});
    EXPECT_EQ(LoadText("Json/Dictionary"), "second txt");
    SetRoots({m_first.Path()});
    EXPECT_EQ(LoadText("Json/Dictionary"), "first json");
    ::unsetenv("WORDGAME_RESOURCES");
    SetRoots({});
    // Unset, the roots are found beside the program: here the build tree.
    EXPECT_EQ(std::filesystem::canonical(Roots().front()),
              std::filesystem::canonical(WORDGAME_CONTENT_DIR));
    EXPECT_EQ(std::filesystem::canonical(Roots().back()),
              std::filesystem::canonical(std::filesystem::path(WORDGAME_SOURCE_DIR) / "resources"));
}

TEST_F(ResourcesTest, AsyncLoadsCompleteThroughTheQueue) {
    ActionQueue queue;
    std::optional<std::string> text;
    // Starts out filled, so finding it empty at the end proves that the completion delivered the
    // failure.
    std::optional<Bytes> missing = Bytes{1};
    bool textDone = false;
    bool bytesDone = false;
    LoadTextAsync("Json/Dictionary", queue, [&](std::optional<std::string> t) {
        text = std::move(t);
        textDone = true;
    });
    LoadBytesAsync("Json/Nothing", queue, [&](std::optional<Bytes> b) {
        missing = std::move(b);
        bytesDone = true;
    });
    WaitForWorkerThreads();
    EXPECT_FALSE(textDone) << "completions run only when the queue is drained";
    EXPECT_EQ(queue.Size(), 2u);
    // Runs the completions on this thread, so the locals they write need no lock.
    while (queue.RunOne() != ActionQueue::RunResult::Empty) {
    }
    EXPECT_TRUE(textDone && bytesDone);
    EXPECT_EQ(text, "first json");
    EXPECT_FALSE(missing);
}

}  // namespace
}  // namespace engine::resources
