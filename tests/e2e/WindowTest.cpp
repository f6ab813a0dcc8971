// Starts the game in a real window under Xvfb, clicks into it, checks that it
// keeps answering, closes it and checks that it ran its quit handling and
// exited 0.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "tests/e2e/Process.h"
#include "tests/engine/io/TempDir.h"

namespace {

using namespace std::chrono_literals;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::unique_ptr<e2e::Child> StartXvfb(const std::string& xvfb, std::string& display) {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        return nullptr;
    }
    auto server = std::make_unique<e2e::Child>(
        std::vector<std::string>{xvfb, "-displayfd", "3", "-screen", "0", "800x1100x24",
                                 "-nolisten", "tcp"},
        std::vector<std::string>{}, "/dev/null", ready[1]);
    ::close(ready[1]);
    constexpr int kPollMs = static_cast<int>(std::chrono::milliseconds(e2e::kHangDeadline).count());
    // Xvfb writes the number and the newline separately and gives up when the
    // second write fails, so the pipe stays open until the whole line is read.
    std::string line;
    pollfd p{ready[0], POLLIN, 0};
    while (server->Started() && line.find('\n') == std::string::npos &&
           ::poll(&p, 1, kPollMs) > 0) {
        char chunk[16];
        const ssize_t n = ::read(ready[0], chunk, sizeof chunk);
        if (n <= 0) {
            break;
        }
        line.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(ready[0]);
    if (const auto end = line.find('\n'); end != std::string::npos && end > 0) {
        display = ":" + line.substr(0, end);
    }
    return server;
}

// Waits for the game's window. A search walks the window tree and fails with
// BadWindow when a window it is walking goes away meanwhile (windows come and
// go while the game starts), so a failed search is tried again while the game runs.
e2e::Result FindWindow(const std::string& xdotool, const std::vector<std::string>& env,
                       e2e::Child& game) {
    e2e::Result found;
    for (int attempt = 0; attempt < 5 && game.Running(); ++attempt) {
        found = e2e::Run({xdotool, "search", "--sync", "--name", "Word Garden"}, env,
                         e2e::kHangDeadline);
        if (found.exitCode == 0) {
            break;
        }
    }
    return found;
}

TEST(WindowTest, GameRunsInARealWindowAndQuitsCleanly) {
    auto xvfb = e2e::FindProgram("Xvfb");
    auto xdotool = e2e::FindProgram("xdotool");
    if (!xvfb || !xdotool) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed; the real-window test needs both";
    }
    // Xvfb picks a free display itself and reports it on fd 3 once ready;
    // another X server starting at the same moment can take it first, so try again.
    std::unique_ptr<e2e::Child> server;
    std::string display;
    for (int attempt = 0; attempt < 3 && display.empty(); ++attempt) {
        server = StartXvfb(*xvfb, display);
    }
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    // The log goes to a data folder of this run's own, not the user's.
    engine::testing::TempDir data;
    std::vector<std::string> env{"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy",
                                 "WAYLAND_DISPLAY=", "XDG_DATA_HOME=" + data.Path().string()};

    auto log = std::filesystem::temp_directory_path() /
               ("wordgame-window-" + std::to_string(::getpid()) + ".log");
    e2e::Child game(
        {std::string(WORDGAME_BIN_DIR) + "/wordgame", "--scene", "gallery", "--verbose"}, env,
        log.string());
    ASSERT_TRUE(game.Started());

    e2e::Result found = FindWindow(*xdotool, env, game);
    ASSERT_EQ(found.exitCode, 0) << found.output << ReadFile(log);
    std::string window = found.output.substr(0, found.output.find('\n'));

    for (const char* where : {"270 480", "270 900", "60 60"}) {
        std::string x(where, std::strchr(where, ' ')), y(std::strchr(where, ' ') + 1);
        auto click = e2e::Run({*xdotool, "mousemove", "--window", window, x, y, "click", "1"}, env,
                              e2e::kHangDeadline);
        EXPECT_EQ(click.exitCode, 0) << click.output;
    }
    // Still there and answering the X server after the clicks.
    auto name = e2e::Run({*xdotool, "getwindowname", window}, env, e2e::kHangDeadline);
    EXPECT_EQ(name.output, "Word Garden\n");
    EXPECT_TRUE(game.Running()) << ReadFile(log);

    e2e::Run({*xdotool, "windowfocus", "--sync", window}, env, e2e::kHangDeadline);
    // The game may quit on the key press and take its window away before
    // xdotool sends the releases, which then fail: the game's exit is the check.
    auto close = e2e::Run({*xdotool, "key", "--window", window, "ctrl+q"}, env, e2e::kHangDeadline);
    EXPECT_EQ(game.Wait(e2e::kHangDeadline), 0) << close.output << ReadFile(log);
    std::string output = ReadFile(log);
    EXPECT_NE(output.find("application quit handled"), std::string::npos) << output;
    std::filesystem::remove(log);
    ::kill(server->Pid(), SIGTERM);
    server->Wait(10s);
}

}  // namespace
