// The program's scriptable headless mode: a script plays the real game on a
// data folder and a clock of its own, prints state lines, restarts on the
// same data and ends with the status an expectation asks for.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/e2e/Process.h"

namespace {

using namespace std::chrono_literals;

TEST(HeadlessScript, PrintsRestartsAndFailsAnExpectation) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("wordgame-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream(dir / "play.txt") << "wait 2.5   # past the start-up screen\n"
                                           "print screens\n"
                                           "expect items == coins=200 flowers=0 fingers=1\n"
                                           "pause\nresume\n"
                                           "print pref notify1Time\n"
                                           "restart\n"
                                           "wait 2.5\n"
                                           "print pref PrefName_LaunchAlready\n"
                                           "expect level.current == 9\n"
                                           "print items\n";
    }
    e2e::Result run = e2e::Run(
        {std::string(WORDGAME_BIN_DIR) + "/wordgame", "--headless", "--data-dir", dir.string(),
         "--clock", "2026-12-22T09:15:00", "--script", (dir / "play.txt").string()},
        {"DISPLAY=", "WAYLAND_DISPLAY="}, e2e::kHangDeadline);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("screens PlayUI\n"), std::string::npos) << run.output;
    // Paused at 09:15:02 on the 22nd: the waiting reminder falls at noon the next day.
    EXPECT_NE(run.output.find("pref notify1Time = 2026-12-23 12:00:00"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("pref PrefName_LaunchAlready = 1"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("script line 10: expected level.current == 9, got 1"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("items coins"), std::string::npos) << run.output;
    std::filesystem::remove_all(dir);
}

// The Back key and the buttons scripts press by handler lead from play to
// the main screen and out of the program through its quit confirmation.
TEST(HeadlessScript, BackAndPressLeadOutThroughTheQuitConfirmation) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("wordgame-back-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream(dir / "back.txt") << "wait 2.5\n"
                                           "key back\nwait 1\nprint screens\n"
                                           "press PopUpSettingUI.OnPressHome\nwait 1\n"
                                           "print screens\n"
                                           "press PopUpDailyRewardUI.OnClose\nwait 1\n"
                                           "print screens\n"
                                           "key back\nwait 1\nprint screens\n"
                                           "press QuitGameDialog.OnYes\nwait 1\n"
                                           "print items\n";
    }
    e2e::Result run = e2e::Run(
        {std::string(WORDGAME_BIN_DIR) + "/wordgame", "--headless", "--data-dir", dir.string(),
         "--clock", "2026-12-22T09:15:00", "--script", (dir / "back.txt").string()},
        {"DISPLAY=", "WAYLAND_DISPLAY="}, 120s);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::size_t at = 0;
    // Back on the main screen, today's gift is offered first.
    for (const char* line :
         {"screens PlayUI PopUpSettingUI\n", "screens MainUI PopUpDailyRewardUI\n",
          "screens MainUI\n", "screens MainUI QuitGameDialog\n"}) {
        at = run.output.find(line, at);
        EXPECT_NE(at, std::string::npos) << line << " in order in\n" << run.output;
        if (at == std::string::npos) {
            break;
        }
    }
    EXPECT_EQ(run.output.find("items coins"), std::string::npos) << run.output;
    std::filesystem::remove_all(dir);
}

}  // namespace
