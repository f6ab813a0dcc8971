// `cmake --install` makes a game that runs from its prefix alone: the binary
// finds the installed resources and generated content from any working folder
// and knows nothing of the build tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/Files.h"
#include "tests/e2e/Process.h"
#include "tests/engine/io/TempDir.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

TEST(Install, TheInstalledGameRunsFromItsPrefix) {
    engine::testing::TempDir prefix;
    engine::testing::TempDir elsewhere;
    const fs::path build = fs::path(WORDGAME_BIN_DIR).parent_path();
    const e2e::Result install =
        e2e::Run({WORDGAME_CMAKE, "--install", build.string(), "--prefix", prefix.Path().string()},
                 {}, 120s);
    ASSERT_EQ(install.exitCode, 0) << install.output;

    // Every built table and generated level set is there.
    const fs::path content = prefix / "share/wordgame/content";
    for (const char* folder : {"Language", "Json"}) {
        std::error_code ec;
        for (const auto& entry :
             fs::directory_iterator(fs::path(WORDGAME_CONTENT_DIR) / folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && name.front() != '.') {
                EXPECT_TRUE(fs::is_regular_file(content / folder / name)) << folder << "/" << name;
            }
        }
    }

    const fs::path data = elsewhere / "data";
    e2e::Child game({(prefix / "bin/wordgame").string(), "--headless", "--data-dir", data.string(),
                     "--frames", "60", "--screenshot", (elsewhere / "shot.png").string()},
                    {"DISPLAY=", "WAYLAND_DISPLAY=", "WORDGAME_RESOURCES="}, "", -1,
                    elsewhere.Path().string());
    const std::string output = game.ReadOutput(120s);
    EXPECT_EQ(game.Wait(120s), 0) << output;
    EXPECT_TRUE(fs::is_regular_file(elsewhere / "shot.png"));
    const auto log = engine::ReadTextFile(data / "wordgame.log");
    ASSERT_TRUE(log);
    EXPECT_EQ(log->find("[error]"), std::string::npos) << *log;
    EXPECT_EQ(log->find("no resource"), std::string::npos) << *log;
}

}  // namespace
