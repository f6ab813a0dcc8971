// wordsoak: kills the real game at random moments and proves that what it
// saved survives. Each round starts the game headless with the player bot on
// one data folder, kills it with SIGKILL after a random time, then reads the
// store (a copy of it, with the game's own readers) and checks it against
// the previous round: the store opens, nothing was set aside, the level
// counters only move forward, a level the bot reported solved is saved as
// solved, and a level still in progress keeps its snapshot, shown letters,
// crossing states and extra words. The next round's bot reports what the
// game shows before its first swipe; that must equal what was saved (the
// wallet may have grown by the day's gift). A last round plays one level to
// its end.
//
//   wordsoak --game build/release/bin/wordgame --kills 200 --seed 7
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/soak/StoreSnapshot.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Settings {
    std::string game;
    int kills = 20;
    unsigned seed = 1;
    double minSeconds = 0.2;
    double maxSeconds = 8.0;
    std::string dataDir;
    bool keep = false;
};

struct Figures {
    int rounds = 0;
    int killedInStartUp = 0;
    int exitedByItself = 0;
    int levelsSolved = 0;
    int valuesCompared = 0;
    int valuesLost = 0;
    int storesNotOpened = 0;
    int inProgressAtKill = 0;
    std::vector<std::string> problems;
};

struct Run {
    int status = 0;  // -1 when killed
    std::vector<std::string> lines;
};

// The bot's line about what the game shows before its first swipe.
struct Shown {
    bool found = false;
    int coins = 0, flowers = 0, fingers = 0, current = 0, max = 0, number = 0;
    std::string extras;
    std::string shown;
};

pid_t Spawn(const Settings& settings, const fs::path& data, const fs::path& out, int levels) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {settings.game, "--headless", "--data-dir",
                                     data.string(), "--autoplay", std::to_string(levels)};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, settings.game.c_str(), &files, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Runs the game until it ends or killAfter has passed (then SIGKILL).
Run RunGame(const Settings& settings, const fs::path& data, const fs::path& out,
            std::chrono::duration<double> killAfter, int levels) {
    Run run;
    const pid_t pid = Spawn(settings, data, out, levels);
    if (pid < 0) {
        run.status = 127;
        return run;
    }
    const auto deadline = Clock::now() + killAfter;
    int status = 0;
    for (;;) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.lines = Lines(out);
    return run;
}

Shown ParseShown(const std::vector<std::string>& lines) {
    static const std::regex form(
        R"(autoplay start: items coins=(-?\d+) flowers=(-?\d+) fingers=(-?\d+); level current=(\d+) max=(\d+) daily=0 number=(\d+); extras=([^;]*); shown=(.*))");
    Shown shown;
    for (const std::string& line : lines) {
        std::smatch m;
        if (std::regex_match(line, m, form)) {
            shown.found = true;
            shown.coins = std::stoi(m[1]);
            shown.flowers = std::stoi(m[2]);
            shown.fingers = std::stoi(m[3]);
            shown.current = std::stoi(m[4]);
            shown.max = std::stoi(m[5]);
            shown.number = std::stoi(m[6]);
            shown.extras = m[7];
            shown.shown = m[8];
            break;
        }
    }
    return shown;
}

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) {
        out += (out.empty() ? "" : ",") + item;
    }
    return out;
}

// Every cell shown in before is shown in after (same lines, same lengths).
bool KeepsShown(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    if (before.empty()) {
        return true;
    }
    if (before.size() != after.size()) {
        return false;
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i].size() != after[i].size()) {
            return false;
        }
        for (std::size_t c = 0; c < before[i].size(); ++c) {
            if (before[i][c] == '1' && after[i][c] != '1') {
                return false;
            }
        }
    }
    return true;
}

bool KeepsAll(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    for (const std::string& word : before) {
        if (std::find(after.begin(), after.end(), word) == after.end()) {
            return false;
        }
    }
    return true;
}

class Checker {
public:
    Checker(Figures& figures, int round) : m_figures(figures), m_round(round) {}

    void Expect(bool held, const std::string& what) {
        ++m_figures.valuesCompared;
        if (!held) {
            ++m_figures.valuesLost;
            m_figures.problems.push_back("round " + std::to_string(m_round) + ": " + what);
            std::cout << "soak: LOST " << m_figures.problems.back() << std::endl;
        }
    }

private:
    Figures& m_figures;
    int m_round;
};

// What the restarted game showed against what was saved before the kill.
void CheckShown(Checker& check, const StoreSnapshot& saved, const Shown& shown) {
    auto same = [&check](const std::string& was, const std::string& is, const std::string& what) {
        check.Expect(was == is, what + ": saved " + was + ", shown " + is);
    };
    // The bot puts away the day's gift before its first swipe: counts may
    // only have grown by then.
    auto kept = [&check](int was, int is, const std::string& what) {
        check.Expect(is >= was,
                     what + ": saved " + std::to_string(was) + ", shown " + std::to_string(is));
    };
    kept(saved.coins, shown.coins, "coins");
    kept(saved.flowers, shown.flowers, "flowers");
    kept(saved.fingers, shown.fingers, "fingers");
    // A level saved with every line shown completes as it comes back, so
    // the counters may be one ahead; then its record is gone by design.
    kept(std::max(saved.current, 1), shown.current, "current level");
    kept(std::max(saved.max, 1), shown.max, "level reached");
    const int ahead = shown.number - std::max(saved.current, 1);
    check.Expect(ahead == 0 || ahead == 1, "level on the board: saved " +
                                               std::to_string(saved.current) + ", shown " +
                                               std::to_string(shown.number));
    if (!saved.info.empty() && shown.number == saved.current) {
        same(Join(saved.extras), shown.extras, "extra words");
        if (!saved.shown.empty()) {
            same(Join(saved.shown), shown.shown, "shown letters");
        }
    }
}

// The store after a round against the store before it.
void CheckForward(Checker& check, const StoreSnapshot& before, const StoreSnapshot& after,
                  const Run& run) {
    check.Expect(after.max >= before.max, "level reached went back from " +
                                              std::to_string(before.max) + " to " +
                                              std::to_string(after.max));
    check.Expect(after.current >= before.current, "current level went back from " +
                                                      std::to_string(before.current) + " to " +
                                                      std::to_string(after.current));
    static const std::regex solved(R"(autoplay level (\d+) solved.*)");
    for (const std::string& line : run.lines) {
        std::smatch m;
        if (std::regex_match(line, m, solved)) {
            const int level = std::stoi(m[1]);
            check.Expect(after.max > level, "level " + std::to_string(level) +
                                                " reported solved, saved level reached " +
                                                std::to_string(after.max));
        }
    }
    const bool sameLevel = after.current == before.current && after.max == before.max;
    if (!sameLevel || before.info.empty()) {
        return;
    }
    check.Expect(after.info == before.info,
                 "snapshot of level " + std::to_string(after.current) + " changed or was lost");
    check.Expect(KeepsShown(before.shown, after.shown),
                 "shown letters of level " + std::to_string(after.current) + " went from " +
                     Join(before.shown) + " to " + Join(after.shown));
    check.Expect(before.cross.empty() || !after.cross.empty(),
                 "crossing states of level " + std::to_string(after.current) + " were lost");
    check.Expect(KeepsAll(before.extras, after.extras),
                 "extra words of level " + std::to_string(after.current) + " went from " +
                     Join(before.extras) + " to " + Join(after.extras));
}

int Solved(const Run& run) {
    int n = 0;
    for (const std::string& line : run.lines) {
        n += line.starts_with("autoplay level ") && line.find(" solved") != std::string::npos;
    }
    return n;
}

int Soak(const Settings& settings) {
    const fs::path base = settings.dataDir.empty()
                              ? fs::temp_directory_path() / ("wordsoak-" + std::to_string(getpid()))
                              : fs::path(settings.dataDir);
    const fs::path data = base / "data";
    const fs::path scratch = base / "scratch";
    const fs::path out = base / "game.out";
    fs::remove_all(base);
    fs::create_directories(data);
    unsetenv("WORDGAME_SERVER_URL");
    std::mt19937 random(settings.seed);
    std::uniform_real_distribution<double> delay(settings.minSeconds, settings.maxSeconds);
    Figures figures;
    // Nothing is saved before the first start: its game shows the defaults.
    StoreSnapshot before;
    const auto started = Clock::now();
    auto playRound = [&](int round, std::chrono::duration<double> killAfter, int levels) {
        const Run run = RunGame(settings, data, out, killAfter, levels);
        ++figures.rounds;
        const Shown shown = ParseShown(run.lines);
        figures.killedInStartUp += !shown.found;
        figures.exitedByItself += run.status >= 0 && round <= settings.kills;
        figures.levelsSolved += Solved(run);
        Checker check(figures, round);
        if (shown.found && before.opened) {
            CheckShown(check, before, shown);
        }
        const StoreSnapshot after = StoreSnapshot::Read(data, scratch);
        if (!after.opened) {
            ++figures.storesNotOpened;
            figures.problems.push_back("round " + std::to_string(round) +
                                       ": the store did not open: " + after.problem);
        } else {
            CheckForward(check, before, after, run);
            figures.inProgressAtKill += !after.info.empty();
        }
        before = after;
        return run;
    };
    for (int round = 1; round <= settings.kills; ++round) {
        playRound(round, std::chrono::duration<double>(delay(random)), 1000000);
        if (figures.rounds % 20 == 0) {
            std::cout << "soak: " << figures.rounds << " kills, " << figures.levelsSolved
                      << " levels solved, level reached " << before.max << ", "
                      << figures.valuesLost << " values lost" << std::endl;
        }
    }
    // Play goes on: the last start plays one level to its end.
    const Run last = playRound(settings.kills + 1, std::chrono::minutes(5), 1);
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf(
        "soak: %d kills in %.0f s (seed %u, kill after %.1f to %.1f s); %d in start-up, %d with "
        "a level in progress, %d ended by themselves\n",
        settings.kills, seconds, settings.seed, settings.minSeconds, settings.maxSeconds,
        figures.killedInStartUp, figures.inProgressAtKill, figures.exitedByItself);
    std::printf("soak: %d levels solved, level reached %d, coins %d, flowers %d, fingers %d\n",
                figures.levelsSolved, before.max, before.coins, before.flowers, before.fingers);
    std::printf("soak: %d values compared, %d lost; %d stores did not open; last start %s\n",
                figures.valuesCompared, figures.valuesLost, figures.storesNotOpened,
                last.status == 0 ? "played its level" : "did NOT play its level");
    const bool clean = figures.valuesLost == 0 && figures.storesNotOpened == 0 && last.status == 0;
    if (clean && !settings.keep) {
        fs::remove_all(base);
    } else {
        std::printf("soak: data kept in %s\n", base.c_str());
    }
    return clean ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"wordsoak: kills the game at random moments and checks what it saved"};
    Settings settings;
    app.add_option("--game", settings.game, "the wordgame program")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--kills", settings.kills, "how many times to kill the game")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", settings.seed, "seed of the kill moments");
    app.add_option("--min-seconds", settings.minSeconds, "earliest kill after a start")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--max-seconds", settings.maxSeconds, "latest kill after a start")
        ->check(CLI::PositiveNumber);
    app.add_option("--dir", settings.dataDir, "working folder (emptied first)");
    app.add_flag("--keep", settings.keep, "keep the working folder");
    CLI11_PARSE(app, argc, argv);
    if (settings.maxSeconds <= settings.minSeconds) {
        std::cerr << "wordsoak: --max-seconds must exceed --min-seconds\n";
        return 2;
    }
    return Soak(settings);
}
