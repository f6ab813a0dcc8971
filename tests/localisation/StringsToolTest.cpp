// wordtool strings: building tables from JSON sources and dumping them back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/localisation/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunProgram;

// Runs the built wordtool as a separate process, so the tests see only its exit status, its output
// and the files it leaves in m_dir.
class StringsToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("strings_tool_" + std::to_string(getpid()));
        fs::create_directories(m_dir);
        // The reference for --like: a source must have both of these keys.
        Write("en.json", R"({"level": "Level", "stage": "Stage"})");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void Write(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name) << text;
    }
    // What the last Tool call printed, standard error included; the next call overwrites it.
    std::string Output() const {
        std::ifstream in(m_dir / "out.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int Tool(std::vector<std::string> args) {
        // Puts the program and its "strings" command in front, so callers start with build or
        // dump.
        args.insert(args.begin(), {std::string(WORDGAME_BIN_DIR) + "/wordtool", "strings"});
        return RunProgram(args, m_dir / "out.txt");
    }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    fs::path m_dir;
};

TEST_F(StringsToolTest, BuildsATableThatDumpsBackAsTheSource) {
    // In the raw string, \\n is JSON for a backslash and an n, so the table holds two characters
    // and no line break. The key "two" is not in en.json: extra keys are accepted.
    Write("da.json", R"({"level": "Bane", "stage": "Etape", "two": "Linje 1\\nLinje 2 – æøå"})");
    // The folder sub does not exist yet; the build has to create it.
    ASSERT_EQ(Tool({"build", Path("da.json"), Path("sub/da.bytes"), "--like", Path("en.json")}), 0)
        << Output();
    ASSERT_EQ(Tool({"dump", Path("sub/da.bytes")}), 0) << Output();
    // Compared as parsed JSON, so key order and spacing do not matter.
    EXPECT_EQ(nlohmann::json::parse(Output()),
              nlohmann::json::parse(
                  R"({"level": "Bane", "stage": "Etape", "two": "Linje 1\\nLinje 2 – æøå"})"));
}

TEST_F(StringsToolTest, RefusesBadSourcesAndTables) {
    Write("missing.json", R"({"level": "Niveau"})");
    // Both reference keys are present, so the repeated one is the only flaw.
    Write("duplicate.json", R"({"level": "A", "stage": "B", "level": "C"})");
    // This source lacks "stage" as well, yet the output must name the wrong type.
    Write("number.json", R"({"level": 3})");
    Write("array.json", R"(["level"])");
    Write("broken.json", R"({"level": )");
    Write("garbage.bytes", "not a table");
    struct Case {
        const char* source;
        const char* message;
    };
    for (const Case& c : {Case{"missing.json", "\"stage\""}, Case{"duplicate.json", "duplicate"},
                          Case{"number.json", "not a string"}, Case{"array.json", "not a JSON"},
                          Case{"broken.json", "parse"}, Case{"absent.json", "cannot read"}}) {
        EXPECT_NE(Tool({"build", Path(c.source), Path("out.bytes"), "--like", Path("en.json")}), 0)
            << c.source;
        EXPECT_NE(Output().find(c.message), std::string::npos) << c.source << ": " << Output();
        // A refused source must leave no table. The cases share one output name, so a leftover
        // would fail the later ones too.
        EXPECT_FALSE(fs::exists(m_dir / "out.bytes")) << c.source;
    }
    EXPECT_NE(Tool({"dump", Path("garbage.bytes")}), 0);
    EXPECT_NE(Tool({"dump", Path("absent.bytes")}), 0);
}

}  // namespace
