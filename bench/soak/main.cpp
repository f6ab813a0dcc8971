// wordsoak: kills the real game at random moments and proves that what it
// saved survives. Each round starts the game headless with the player bot on
// one data folder, kills it with SIGKILL after a random time, then reads the
// store (a copy of it, with the game's own readers) and checks it against
// the last store that opened: the store opens, nothing was set aside, the
// level counters only move forward, a level the bot reported solved is saved
// as solved, and a level still in progress keeps its snapshot, shown
// letters, crossing states and extra words. The next round's bot reports
// what the game shows before its first swipe; that must equal what was saved
// (the wallet may have grown by the day's gift). A last round plays one
// level to its end.
//
// Anything the driver cannot make sense of fails the run with a line saying
// what: a bot line that does not read, a game that ended by itself before
// its kill, a store that does not open. A failing round keeps a copy of the
// data folder as it was after the kill (ROUND-N in the working folder).
//
//   wordsoak --game build/release/bin/wordgame --kills 200 --seed 7
//   wordsoak --read FOLDER          (what a data folder's store holds)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/soak/GameOutput.h"
#include "bench/soak/StoreSnapshot.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Every start sets the game's language to this one.
constexpr const char* kLanguage = "English";

struct Settings {
    std::string game;
    int kills = 20;
    unsigned seed = 1;
    double minSeconds = 0.2;
    double maxSeconds = 8.0;
    std::string dataDir;
    bool keep = false;
    std::string read;
};

struct Figures {
    int rounds = 0;
    int killedInStartUp = 0;
    int levelsSolved = 0;
    int valuesCompared = 0;
    int valuesLost = 0;
    int storesNotOpened = 0;
    int notUnderstood = 0;
    int endedByThemselves = 0;
    int filesSetAside = 0;
    int inProgressAtKill = 0;
    int inOtherLanguage = 0;

    int Failures() const {
        return valuesLost + storesNotOpened + notUnderstood + endedByThemselves + filesSetAside;
    }
};

struct Run {
    bool killed = false;
    int status = 0;  // exit status, or 128 + signal; 127 when it did not start
    double seconds = 0;
    std::vector<std::string> lines;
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

std::vector<std::string> CompleteLinesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return GameOutput::CompleteLines(text.str());
}

// Runs the game until it ends or killAfter has passed (then SIGKILL). It is
// reaped before this returns, so nothing writes its files afterwards.
Run RunGame(const Settings& settings, const fs::path& data, const fs::path& out,
            std::chrono::duration<double> killAfter, int levels) {
    Run run;
    const auto started = Clock::now();
    const pid_t pid = Spawn(settings, data, out, levels);
    if (pid < 0) {
        run.status = 127;
        return run;
    }
    const auto deadline = started + killAfter;
    int status = 0;
    for (;;) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.killed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    run.lines = CompleteLinesOf(out);
    return run;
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

// The names of files the game set aside as damaged, anywhere in the folder.
std::set<std::string> SetAside(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().find(".corrupt-") != std::string::npos) {
            names.insert(fs::relative(it->path(), folder).string());
        }
    }
    return names;
}

// The bot quits with status 0 once it has played what it was asked to.
bool Played(const Run& run) {
    return !run.killed && run.status == 0;
}

std::string Describe(const Run& run) {
    std::string text = run.status == 127
                           ? "the game did not start"
                           : "the game ended by itself with status " + std::to_string(run.status) +
                                 " after " + std::to_string(run.seconds) + " s";
    return text + (run.lines.empty() ? "" : "; its last line: " + run.lines.back());
}

class Soak {
public:
    explicit Soak(const Settings& settings)
        : m_settings(settings),
          m_base(settings.dataDir.empty()
                     ? fs::temp_directory_path() / ("wordsoak-" + std::to_string(getpid()))
                     : fs::path(settings.dataDir)),
          m_data(m_base / "data"),
          m_scratch(m_base / "scratch"),
          m_out(m_base / "game.out") {}

    int Go();

private:
    Run PlayRound(int round, std::chrono::duration<double> killAfter, int levels);
    void CheckRun(const Run& run, const GameOutput& output, bool killRound);
    void CheckSetAside();
    void CheckShown(const GameOutput::Start& shown);
    void CheckForward(const StoreSnapshot& after, const GameOutput& output);
    void NoteLanguage(const StoreSnapshot& after);
    void Expect(bool held, const std::string& what);
    void Fail(int& figure, const std::string& kind, const std::string& what);
    void KeepEvidence(int round, const StoreSnapshot& after) const;
    void PrintFigures(const Run& last, double seconds) const;

    const Settings& m_settings;
    const fs::path m_base;
    const fs::path m_data;
    const fs::path m_scratch;
    const fs::path m_out;
    Figures m_figures;
    int m_round = 0;
    bool m_roundFailed = false;
    // The last store that opened: what every later start must still have.
    // Nothing is saved before the first start; its game shows the defaults.
    StoreSnapshot m_saved;
    std::set<std::string> m_setAside;
};

void Soak::Fail(int& figure, const std::string& kind, const std::string& what) {
    ++figure;
    m_roundFailed = true;
    std::cout << "soak: round " << m_round << ": " << kind << ": " << what << std::endl;
}

void Soak::Expect(bool held, const std::string& what) {
    ++m_figures.valuesCompared;
    if (!held) {
        Fail(m_figures.valuesLost, "LOST", what);
    }
}

void Soak::CheckRun(const Run& run, const GameOutput& output, bool killRound) {
    for (const std::string& line : output.unreadable) {
        Fail(m_figures.notUnderstood, "NOT UNDERSTOOD", "a bot line that does not read: " + line);
    }
    // With a million levels asked for, a game that stops before its kill
    // has crashed, failed to start or got stuck: play did not go on.
    if (killRound && !run.killed) {
        Fail(m_figures.endedByThemselves, "ENDED", Describe(run));
    }
}

void Soak::CheckSetAside() {
    for (const std::string& name : SetAside(m_data)) {
        if (m_setAside.insert(name).second) {
            const bool store = name.starts_with("prefs.sqlite");
            Fail(store ? m_figures.storesNotOpened : m_figures.filesSetAside, "SET ASIDE",
                 "the game found " + name + " damaged and set it aside");
        }
    }
}

// What the restarted game showed against what was saved before the kill.
void Soak::CheckShown(const GameOutput::Start& shown) {
    const StoreSnapshot& saved = m_saved;
    auto same = [this](const std::string& was, const std::string& is, const std::string& what) {
        Expect(was == is, what + ": saved " + was + ", shown " + is);
    };
    // The bot puts away the day's gift before its first swipe: counts may
    // only have grown by then.
    auto kept = [this](int was, int is, const std::string& what) {
        Expect(is >= was,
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
    Expect(ahead == 0 || ahead == 1, "level on the board: saved " + std::to_string(saved.current) +
                                         ", shown " + std::to_string(shown.number));
    if (!saved.info.empty() && shown.number == saved.current) {
        same(Join(saved.extras), shown.extras, "extra words");
        if (!saved.shown.empty()) {
            same(Join(saved.shown), shown.shown, "shown letters");
        }
    }
}

// The store after a round against the last store that opened before it.
void Soak::CheckForward(const StoreSnapshot& after, const GameOutput& output) {
    const StoreSnapshot& before = m_saved;
    Expect(after.max >= before.max, "level reached went back from " + std::to_string(before.max) +
                                        " to " + std::to_string(after.max));
    Expect(after.current >= before.current, "current level went back from " +
                                                std::to_string(before.current) + " to " +
                                                std::to_string(after.current));
    for (const int level : output.solved) {
        Expect(after.max > level, "level " + std::to_string(level) +
                                      " reported solved, saved level reached " +
                                      std::to_string(after.max));
    }
    const bool sameLevel = after.current == before.current && after.max == before.max;
    if (!sameLevel || before.info.empty()) {
        return;
    }
    const std::string level = std::to_string(after.current);
    Expect(after.info == before.info, "snapshot of level " + level + " changed or was lost");
    Expect(KeepsShown(before.shown, after.shown), "shown letters of level " + level +
                                                      " went from " + Join(before.shown) + " to " +
                                                      Join(after.shown));
    Expect(before.cross.empty() || !after.cross.empty(),
           "crossing states of level " + level + " were lost");
    Expect(KeepsAll(before.extras, after.extras), "extra words of level " + level + " went from " +
                                                      Join(before.extras) + " to " +
                                                      Join(after.extras));
}

// Every start puts the game back in English, so a store that names another
// language at a kill still holds the English progress the next start plays:
// English values are compared, and the round gets a line (the bot never
// chooses a language; one that changes is a stray tap worth looking at).
void Soak::NoteLanguage(const StoreSnapshot& after) {
    if (!after.language.empty() && after.language != kLanguage) {
        ++m_figures.inOtherLanguage;
        std::cout << "soak: round " << m_round << ": the store names " << after.language
                  << " at the kill; " << kLanguage << " values compared" << std::endl;
    }
}

// The data folder as the kill left it (the next round has not started yet)
// and both readings, for a look afterwards.
void Soak::KeepEvidence(int round, const StoreSnapshot& after) const {
    const fs::path kept = m_base / ("ROUND-" + std::to_string(round));
    std::error_code ec;
    fs::remove_all(kept, ec);
    fs::create_directories(kept, ec);
    fs::copy(m_data, kept / "data", fs::copy_options::recursive, ec);
    fs::copy_file(m_out, kept / "game.out", ec);
    std::ofstream(kept / "readings.txt") << "before: " << m_saved.Describe() << "\n"
                                         << "after:  " << after.Describe() << "\n";
}

Run Soak::PlayRound(int round, std::chrono::duration<double> killAfter, int levels) {
    m_round = round;
    m_roundFailed = false;
    const Run run = RunGame(m_settings, m_data, m_out, killAfter, levels);
    const GameOutput output = GameOutput::Read(run.lines);
    ++m_figures.rounds;
    m_figures.killedInStartUp += run.killed && !output.start;
    m_figures.levelsSolved += static_cast<int>(output.solved.size());
    CheckRun(run, output, round <= m_settings.kills);
    if (output.start && m_saved.opened) {
        CheckShown(*output.start);
    }
    CheckSetAside();
    const StoreSnapshot after = StoreSnapshot::Read(m_data, m_scratch, kLanguage);
    if (!after.opened) {
        Fail(m_figures.storesNotOpened, "NOT OPENED", "the store did not open: " + after.problem);
    } else {
        CheckForward(after, output);
        m_figures.inProgressAtKill += !after.info.empty();
        NoteLanguage(after);
    }
    if (m_roundFailed) {
        KeepEvidence(round, after);
    }
    // A store that did not open says nothing of what was saved: later
    // rounds are held to the last one that did.
    if (after.opened) {
        m_saved = after;
    }
    return run;
}

void Soak::PrintFigures(const Run& last, double seconds) const {
    const Figures& f = m_figures;
    std::printf(
        "soak: %d kills in %.0f s (seed %u, kill after %.1f to %.1f s); %d in start-up, %d with "
        "a level in progress, %d in another language\n",
        m_settings.kills, seconds, m_settings.seed, m_settings.minSeconds, m_settings.maxSeconds,
        f.killedInStartUp, f.inProgressAtKill, f.inOtherLanguage);
    std::printf("soak: %d levels solved, level reached %d, coins %d, flowers %d, fingers %d\n",
                f.levelsSolved, m_saved.max, m_saved.coins, m_saved.flowers, m_saved.fingers);
    std::printf(
        "soak: %d values compared, %d lost; %d stores did not open; %d readings not understood; "
        "%d games ended by themselves; %d other files set aside; last start %s\n",
        f.valuesCompared, f.valuesLost, f.storesNotOpened, f.notUnderstood, f.endedByThemselves,
        f.filesSetAside, Played(last) ? "played its level" : "did NOT play its level");
}

int Soak::Go() {
    fs::remove_all(m_base);
    fs::create_directories(m_data);
    unsetenv("WORDGAME_SERVER_URL");
    std::mt19937 random(m_settings.seed);
    std::uniform_real_distribution<double> delay(m_settings.minSeconds, m_settings.maxSeconds);
    const auto started = Clock::now();
    for (int round = 1; round <= m_settings.kills; ++round) {
        PlayRound(round, std::chrono::duration<double>(delay(random)), 1000000);
        if (m_figures.rounds % 20 == 0) {
            std::cout << "soak: " << m_figures.rounds << " kills, " << m_figures.levelsSolved
                      << " levels solved, level reached " << m_saved.max << ", "
                      << m_figures.Failures() << " failures" << std::endl;
        }
    }
    // Play goes on: the last start plays one level to its end.
    const Run last = PlayRound(m_settings.kills + 1, std::chrono::minutes(5), 1);
    PrintFigures(last, std::chrono::duration<double>(Clock::now() - started).count());
    const bool clean = m_figures.Failures() == 0 && Played(last);
    if (clean && !m_settings.keep) {
        fs::remove_all(m_base);
    } else {
        std::printf("soak: data kept in %s\n", m_base.c_str());
    }
    return clean ? 0 : 1;
}

int ReadOnly(const Settings& settings) {
    const fs::path scratch =
        fs::temp_directory_path() / ("wordsoak-read-" + std::to_string(getpid()));
    const StoreSnapshot saved = StoreSnapshot::Read(settings.read, scratch, kLanguage);
    fs::remove_all(scratch);
    std::cout << saved.Describe() << std::endl;
    return saved.opened ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"wordsoak: kills the game at random moments and checks what it saved"};
    Settings settings;
    auto* game =
        app.add_option("--game", settings.game, "the wordgame program")->check(CLI::ExistingFile);
    app.add_option("--kills", settings.kills, "how many times to kill the game")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", settings.seed, "seed of the kill moments");
    app.add_option("--min-seconds", settings.minSeconds, "earliest kill after a start")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--max-seconds", settings.maxSeconds, "latest kill after a start")
        ->check(CLI::PositiveNumber);
    app.add_option("--dir", settings.dataDir, "working folder (emptied first)");
    app.add_flag("--keep", settings.keep, "keep the working folder");
    app.add_option("--read", settings.read, "print what this data folder's store holds, and stop")
        ->check(CLI::ExistingDirectory)
        ->excludes(game);
    CLI11_PARSE(app, argc, argv);
    if (!settings.read.empty()) {
        return ReadOnly(settings);
    }
    if (settings.game.empty()) {
        std::cerr << "wordsoak: --game is required\n";
        return 2;
    }
    if (settings.maxSeconds <= settings.minSeconds) {
        std::cerr << "wordsoak: --max-seconds must exceed --min-seconds\n";
        return 2;
    }
    return Soak(settings).Go();
}
