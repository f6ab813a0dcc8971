// The program started on a data folder whose store and cached level set are
// damaged: both are set aside with a line each and the game plays from fresh.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/io/Files.h"
#include "tests/e2e/Process.h"

namespace {

// Counts occurrences, not lines: two in one line give 2. The result is a number of lines only
// while each line holds the part once.
int CountLines(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST(DamagedData, StoreAndCacheFileGoAsideAndPlayStartsFresh) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("wordgame-damaged-" + std::to_string(::getpid()));
    // Clears what an earlier run may have left, since the files set aside are counted below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Begins like a database header but goes on as plain text; the cached level set below breaks
    // off inside a string, so it is not complete JSON.
    const std::string store = "SQLite format 3 but not really: torn in half";
    const std::string cache = "[{\"level\": 1, \"letters\": \"AB";
    std::ofstream(dir / "prefs.sqlite", std::ios::binary) << store;
    std::ofstream(dir / "QuorvelFileNameEnglish.txt", std::ios::binary) << cache;

    e2e::Result run =
        e2e::Run({std::string(WORDGAME_BIN_DIR) + "/wordgame", "--headless", "--data-dir",
                  dir.string(), "--autoplay", "1"},
                 {"DISPLAY=", "WAYLAND_DISPLAY=", "WORDGAME_SERVER_URL="}, e2e::kHangDeadline);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("autoplay start: items coins=200 flowers=0 fingers=1; level "
                              "current=1 max=1"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("autoplay level 1 solved"), std::string::npos) << run.output;

    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Other files, such as the log, are passed over; each file set aside must still hold the
        // damaged bytes unchanged.
        if (name.find(".corrupt-") != std::string::npos) {
            kept.push_back(name);
            const bool isStore = name.starts_with("prefs.sqlite.corrupt-");
            EXPECT_TRUE(isStore || name.starts_with("QuorvelFileNameEnglish.txt.corrupt-")) << name;
            EXPECT_EQ(engine::ReadTextFile(entry.path()), isStore ? store : cache) << name;
        }
    }
    // The loop above would also pass with nothing found, so this count is what proves that files
    // were set aside.
    EXPECT_EQ(kept.size(), 2u);
    // A missing log reads as empty text, so both counts below would be 0 and fail.
    const std::string log = engine::ReadTextFile(dir / "wordgame.log").value_or("");
    EXPECT_EQ(CountLines(log, "was unreadable"), 1) << log;
    EXPECT_EQ(CountLines(log, "is not a level set; kept as"), 1) << log;
    std::filesystem::remove_all(dir);
}

}  // namespace
