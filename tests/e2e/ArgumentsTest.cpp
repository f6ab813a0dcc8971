// The program's command line as a user meets it: what it refuses (with one
// line and a failing status), what it accepts, and what reaches the terminal.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/Process.h"
#include "tests/engine/io/TempDir.h"

namespace {

using namespace std::chrono_literals;

const std::string kGame = std::string(WORDGAME_BIN_DIR) + "/wordgame";

// No display, and the default data folder (where the log goes) inside `dir`.
std::vector<std::string> Environment(const engine::testing::TempDir& dir) {
    return {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_DATA_HOME=" + dir.Path().string()};
}

// Counts line breaks, so text after the last one is not counted: a message without a final newline
// gives 0 and would fail the check for one line.
std::size_t Lines(const std::string& text) {
    std::size_t lines = 0;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

// The args follow the program's path, accepted means exit status 0, and each text in shown must
// appear somewhere in the output, in any order.
struct Case {
    std::vector<std::string> args;
    bool accepted;
    std::vector<std::string> shown;
};

TEST(Arguments, RefusesWhatItCannotHonourInOneLineAndRunsTheRest) {
    engine::testing::TempDir dir;
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before a run reads it.
    std::ofstream(dir / "play.txt") << "wait 1\n";
    const std::string script = (dir / "play.txt").string();
    const std::string data = (dir / "data").string();
    // The script file exists, so the row with both --script and --autoplay is refused for the pair
    // of options and not for a missing file. In the same way --level 3 is refused alone and with
    // the gallery, but accepted with the board. The last two rows share one data folder, so the
    // second starts on what the first left there.
    const std::vector<Case> cases = {
        {{"--level", "-3", "--scene", "board"}, false, {"--level", "-3"}},
        {{"--level", "0", "--scene", "board"}, false, {"--level"}},
        {{"--autoplay", "-1"}, false, {"--autoplay", "-1"}},
        {{"--width", "-5"}, false, {"--width", "-5"}},
        {{"--height", "100000"}, false, {"--height"}},
        {{"--frames", "many"}, false, {"--frames"}},
        {{"--scene", "nosuch"}, false, {"nosuch", "board", "gallery", "game", "swipe"}},
        {{"--level", "3"}, false, {"--level", "--scene board or swipe"}},
        {{"--scene", "gallery", "--level", "3"}, false, {"--level"}},
        {{"--scene", "swipe", "--solve", "TEA"}, false, {"--solve", "--scene board"}},
        {{"--scene", "board", "--autoplay", "2"}, false, {"--autoplay", "--scene game"}},
        {{"--script", script, "--autoplay", "1"}, false, {"--autoplay", "--script"}},
        {{"--screenshot-dir", data}, false, {"--screenshot-dir", "--autoplay"}},
        {{"--clock", "tomorrow"}, false, {"--clock", "2026-12-22T09:15:00"}},
        {{"--bogus"}, false, {"--bogus"}},
        {{"--help"}, true, {"--verbose", "--scene"}},
        {{"--headless", "--scene", "board", "--level", "3", "--frames", "2"}, true, {}},
        {{"--headless", "--scene", "swipe", "--level", "2", "--frames", "2"}, true, {}},
        {{"--headless", "--data-dir", data, "--frames", "30"}, true, {}},
        {{"--headless", "--data-dir", data, "--frames", "30", "--verbose"}, true, {"[debug]"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {kGame};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const std::string name = testing::PrintToString(c.args);
        const e2e::Result run = e2e::Run(argv, Environment(dir), 60s);
        // Without an exit status there is nothing to compare; stopping here keeps the dereference
        // below valid.
        ASSERT_TRUE(run.exitCode) << name << "\n" << run.output;
        EXPECT_EQ(*run.exitCode == 0, c.accepted) << name << "\n" << run.output;
        if (!c.accepted) {
            EXPECT_EQ(Lines(run.output), 1u) << name << "\n" << run.output;
        }
        for (const std::string& text : c.shown) {
            EXPECT_NE(run.output.find(text), std::string::npos) << name << ": " << text << "\n"
                                                                << run.output;
        }
        // Looks at the last argument only, so --verbose has to end its row and no row may have
        // empty args. The --help row prints the word --verbose but still counts as a quiet run.
        const bool verbose = c.args.back() == "--verbose";
        if (!verbose) {
            EXPECT_EQ(run.output.find("[debug]"), std::string::npos) << name << "\n" << run.output;
            EXPECT_EQ(run.output.find("[info]"), std::string::npos) << name << "\n" << run.output;
        }
    }
}

// With nothing to end it, a headless run goes on until it is stopped: it says
// so before it starts.
TEST(Arguments, AnEndlessHeadlessRunSaysSo) {
    // Declared before the child, so the folder object is destroyed after it.
    engine::testing::TempDir dir;
    e2e::Child game({kGame, "--headless", "--scene", "gallery"}, Environment(dir));
    ASSERT_TRUE(game.Started());
    // Waits for the first line break and not for the end of the output, because this run does not
    // end by itself.
    const std::string output = game.ReadOutput(60s, "\n");
    EXPECT_NE(output.find("runs until stopped"), std::string::npos) << output;
    // Shows that the line was an announcement and not a last message before exiting.
    EXPECT_TRUE(game.Running()) << output;
}

}  // namespace
